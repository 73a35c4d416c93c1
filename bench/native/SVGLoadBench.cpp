// Loads SVG documents into the SVG engine's element tree and, as the reference measured in the
// same run, parses the same bytes with pugixml alone; the load includes the XML parse, so the ratio
// is what the element tree costs on top of it. Two documents: a generated one of tens of thousands
// of shapes of every kind, and a stand-in for a drawing exported by an editor (thousands of paths,
// each styled by one of about two thousand class rules).
//
// A first touch of a memory page costs about as much as parsing a few kilobytes, so a side that
// runs on fresh memory measures page faults more than parsing. Both sides are measured warm (the
// allocator keeps the memory freed, and a first round is not timed) and cold (the allocator gives
// its free memory back before each round), the two sides taking turns so that a busy machine slows
// both alike; the best round of each is printed.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <pugixml.hpp>

#include "RurGraphicsSVGEngine_Tree.h"

namespace {

int NoNamedColor(const String&) { return 0; }
int HexColor(const String& AText) { return int(std::stoul(ToUtf8(AText.substr(1)), nullptr, 16)); }

// Groups of shapes of every kind the engine reduces to paths, with classes, styles, gradients and
// transforms as drawings exported by editors carry them.
std::string MakeShapesDocument(int AGroups)
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "version=\"1.1\" viewBox=\"0 0 4000 3000\">\n"
                    "<style>.st0{fill:#FFFFFF;}.st1{fill:#1A2B3C;stroke:#000000;stroke-width:0.5}.hide{display:none;}</style>\n"
                    "<defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"1\"><stop offset=\"0\" "
                    "stop-color=\"#FF0000\"/><stop offset=\"100%\" stop-color=\"#0000FF\"/></linearGradient></defs>\n";
    for (int i = 0; i < AGroups; ++i) {
        const std::string n = std::to_string(i), x = std::to_string(i % 400 * 10), y = std::to_string(i / 400 * 10);
        s += "<g id=\"g" + n + "\" transform=\"translate(" + x + "," + y + ") rotate(" + std::to_string(i % 90) + ")\">";
        s += "<path class=\"st0\" d=\"M0.5,1.25c1.5-2.75,4.125-3.5,6.75-1.875S10.5,4.5,9.25,7.125l-3.5,2.25L2,8.75z"
             "M3,3h2v2h-2z\"/>";
        s += "<rect class=\"st1\" x=\"1\" y=\"2\" width=\"3.5\" height=\"4\" rx=\"0.5\"/>";
        s += "<circle cx=\"5\" cy=\"5\" r=\"2.5\" fill=\"url(#g)\"/>";
        s += "<polygon points=\"0,0 4,0 4,4 0,4\" style=\"fill:#336699;opacity:0.75\"/>";
        s += "<line x1=\"0\" y1=\"0\" x2=\"8\" y2=\"8\" stroke=\"rgb(10,20,30)\" stroke-width=\"0.25\"/>";
        s += "</g>\n";
    }
    return s + "</svg>\n";
}

// The same numbers on every run.
class TNumbers {
public:
    int Next(int ALimit)
    {
        FState = FState * 6364136223846793005ull + 1442695040888963407ull;
        return int((FState >> 33) % unsigned(ALimit));
    }
    std::string Coordinate(int ALimit) { return std::to_string(Next(ALimit * 100) / 100.0).substr(0, 6); }

private:
    unsigned long long FState = 42;
};

// As an editor exports a drawing: one style element of class rules, then paths in a few layers,
// each path with a class and outline data of curves.
std::string MakeEditorExport(int ARules, int APaths)
{
    TNumbers numbers;
    std::string s = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                    "<svg version=\"1.1\" id=\"Layer_1\" xmlns=\"http://www.w3.org/2000/svg\" "
                    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" x=\"0px\" y=\"0px\" viewBox=\"0 0 1200 900\" "
                    "style=\"enable-background:new 0 0 1200 900;\" xml:space=\"preserve\">\n<style type=\"text/css\">\n";
    char color[8];
    for (int i = 0; i < ARules; ++i) {
        std::snprintf(color, sizeof(color), "%06X", numbers.Next(0x1000000));
        s += "\t.st" + std::to_string(i) + (i % 3 == 0 ? "{fill:none;stroke:#" + std::string(color) +
                                                             ";stroke-width:0.75;stroke-miterlimit:10;}\n"
                                                       : "{fill:#" + std::string(color) + ";}\n");
    }
    s += "</style>\n";
    for (int i = 0; i < APaths; ++i) {
        if (i % 500 == 0)
            s += std::string(i ? "</g>\n" : "") + "<g id=\"layer" + std::to_string(i / 500) + "\">\n";
        s += "<path class=\"st" + std::to_string(numbers.Next(ARules)) + "\" d=\"M" + numbers.Coordinate(1200) + "," +
             numbers.Coordinate(900);
        for (int k = 0; k < 4; ++k)
            s += "c" + numbers.Coordinate(20) + ",-" + numbers.Coordinate(20) + "," + numbers.Coordinate(20) + "," +
                 numbers.Coordinate(20) + ",-" + numbers.Coordinate(20) + "," + numbers.Coordinate(20);
        s += "z\"/>\n";
    }
    return s + "</g>\n</svg>\n";
}

template <class F>
double Seconds(F&& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct TFigures {
    double Ours = 1e9, Reference = 1e9;
};

struct TLoad {
    TFigures Warm, Cold;
    int Elements = 0;
};

TLoad Measure(const std::string& AText)
{
    const TBytes bytes(AText.begin(), AText.end());
    TRurGraphicsSVGTree tree({&NoNamedColor, &HexColor, nullptr});
    TLoad load;
    auto ours = [&](double& ABest, bool ATimed) {
        tree.Clear();
        const double seconds = Seconds([&] { tree.LoadFromBytes(bytes); });
        load.Elements = tree.ElementCount();
        if (ATimed)
            ABest = std::min(ABest, seconds);
    };
    auto reference = [&](double& ABest, bool ATimed) {
        pugi::xml_document document;
        const double seconds = Seconds([&] {
            if (!document.load_buffer(AText.data(), AText.size()))
                std::abort();
        });
        if (ATimed)
            ABest = std::min(ABest, seconds);
    };
    constexpr int Rounds = 7;
    for (int round = 0; round < Rounds; ++round) {
        tree.Clear();
        malloc_trim(0);
        ours(load.Cold.Ours, true);
        tree.Clear();
        malloc_trim(0);
        reference(load.Cold.Reference, true);
    }
    for (int round = 0; round <= Rounds; ++round) {
        ours(load.Warm.Ours, round > 0);
        reference(load.Warm.Reference, round > 0);
    }
    return load;
}

void Print(const char* AName, const std::string& AText, const TLoad& ALoad, double AGoal)
{
    std::printf("%s: %.2f MB, %d top-level elements\n", AName, AText.size() / 1e6, ALoad.Elements);
    std::printf("  warm: element tree %7.1f ms   pugixml %6.2f ms   ratio %6.1f (goal: at most %.0f)\n",
                ALoad.Warm.Ours * 1e3, ALoad.Warm.Reference * 1e3, ALoad.Warm.Ours / ALoad.Warm.Reference, AGoal);
    std::printf("  cold: element tree %7.1f ms   pugixml %6.2f ms   ratio %6.1f\n", ALoad.Cold.Ours * 1e3,
                ALoad.Cold.Reference * 1e3, ALoad.Cold.Ours / ALoad.Cold.Reference);
}

} // namespace

int main()
{
    // Freed memory stays with the process, so that a warm round reuses pages already touched.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    const std::string shapes = MakeShapesDocument(8000);
    Print("generated shapes", shapes, Measure(shapes), 20);
    const std::string exported = MakeEditorExport(1989, 3683);
    Print("editor export stand-in", exported, Measure(exported), 25);
    return 0;
}
