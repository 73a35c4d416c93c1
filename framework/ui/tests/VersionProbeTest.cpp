// The Windows version probe: the kernel's answer when it has one, else the version the system
// reports, corrected by the workstation service and completed by a build number.
#include <gtest/gtest.h>

#include <string>

#include "PlatformFacts.h"

namespace {

// Answers of a system; the sources note in asked which of them the probe asked for.
struct TFakeSystem {
    std::optional<TWindowsVersion> Kernel;
    DWORD Reported = 0;
    std::optional<TWindowsVersion> Workstation;
    int RegistryBuild = 0;
    int ReportedBuild = 0;

    TWindowsVersionSources Sources(std::string& asked) const
    {
        const auto noted = [&asked](const char* what, auto answer) {
            return [&asked, what, answer] {
                asked += what;
                return answer;
            };
        };
        return {[this] { return Kernel; }, [this] { return Reported; }, noted("workstation ", Workstation),
                noted("registry ", RegistryBuild), noted("build ", ReportedBuild)};
    }
};

// GetVersion's packing: major in the low byte, minor in the next, the build above.
DWORD Reported(int major, int minor) { return DWORD(major) | DWORD(minor) << 8 | 0x23F00000u; }

} // namespace

TEST(VersionProbe, TheKernelsAnswerOrTheReportedVersionCorrectedAndCompleted)
{
    const std::optional<TWindowsVersion> none;
    const struct {
        const char* Name;
        TFakeSystem System;
        TWindowsVersion Expected;
        std::string Asked;
    } cases[] = {
        {"kernel", {Windows10, Reported(6, 2), TWindowsVersion{10, 0}, 1, 2}, Windows10, ""},
        {"10 reporting 8", {none, Reported(6, 2), TWindowsVersion{10, 0}, 19045, 9200}, {10, 0, 19045},
         "workstation registry "},
        {"no workstation service", {none, Reported(6, 2), none, 9200, 0}, {6, 2, 9200}, "workstation registry "},
        {"no registry build", {none, Reported(6, 3), TWindowsVersion{10, 0}, 0, 9600}, {10, 0, 9600},
         "workstation registry build "},
        {"7 asks nothing more", {none, Reported(6, 1), TWindowsVersion{10, 0}, 19045, 7601}, {6, 1, 7601}, "build "},
        {"XP", {none, Reported(5, 1), none, 0, 2600}, {5, 1, 2600}, "build "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string asked;
        const TWindowsVersion probed = ProbeWindowsVersion(c.System.Sources(asked));
        EXPECT_EQ(probed.Major, c.Expected.Major);
        EXPECT_EQ(probed.Minor, c.Expected.Minor);
        EXPECT_EQ(probed.Build, c.Expected.Build);
        EXPECT_EQ(asked, c.Asked);
    }
}

TEST(VersionProbe, WithoutTheKernelsAnswerThisSystemStillReadsAsItsOwnVersion)
{
    const TWindowsVersion kernel = ProbeWindowsVersion(SystemWindowsVersionSources());
    TWindowsVersionSources sources = SystemWindowsVersionSources();
    sources.Kernel = [] { return std::optional<TWindowsVersion>(); };
    const TWindowsVersion fallback = ProbeWindowsVersion(sources);
    EXPECT_GE(kernel.Major, 5);
    EXPECT_EQ(fallback.Major, kernel.Major);
    EXPECT_EQ(fallback.Minor, kernel.Minor);
    EXPECT_GT(fallback.Build, 0);
}
