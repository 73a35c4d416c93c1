// Writes the names of the libraries a Windows program or DLL imports in lower case, as the system's
// libraries lie in its folder. The import libraries name some in capitals ("COMDLG32.DLL"); Windows
// finds a library by any case, but a loader on a case-sensitive file system (Wine) then lists the
// whole system folder to match each such name, which costs a start-up a few milliseconds.
// Built for the host and run on each delivered file after linking:  LowerCaseImports <file>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

std::uint32_t ReadLittleEndian(const Bytes& image, std::size_t at, int size)
{
    if (at > image.size() || image.size() - at < std::size_t(size))
        throw std::runtime_error("truncated image");
    std::uint32_t value = 0;
    for (int i = size; i-- > 0;)
        value = value << 8 | image[at + std::size_t(i)];
    return value;
}

std::uint32_t Read16(const Bytes& image, std::size_t at) { return ReadLittleEndian(image, at, 2); }
std::uint32_t Read32(const Bytes& image, std::size_t at) { return ReadLittleEndian(image, at, 4); }

struct TSection {
    std::uint32_t Address, Size, FileOffset;
};

// The image's sections, and the address of its import directory (0 when it imports nothing).
struct TLayout {
    std::vector<TSection> Sections;
    std::uint32_t Imports = 0;
};

TLayout LayoutOf(const Bytes& image)
{
    if (Read16(image, 0) != 0x5A4D)
        throw std::runtime_error("not an executable image");
    const std::size_t header = Read32(image, 0x3C);
    if (Read32(image, header) != 0x00004550)
        throw std::runtime_error("not a PE image");
    const std::size_t sectionCount = Read16(image, header + 6);
    const std::size_t optional = header + 24, optionalSize = Read16(image, header + 20);
    const std::uint32_t magic = Read16(image, optional);
    if (magic != 0x10B && magic != 0x20B)
        throw std::runtime_error("unknown optional header");
    const std::size_t directories = optional + (magic == 0x10B ? 92 : 108);
    TLayout layout;
    if (Read32(image, directories) > 1) // the number of directories, the imports being the second
        layout.Imports = Read32(image, directories + 4 + 8);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t entry = optional + optionalSize + 40 * i;
        layout.Sections.push_back({Read32(image, entry + 12), std::max(Read32(image, entry + 8), Read32(image, entry + 16)),
                                   Read32(image, entry + 20)});
    }
    return layout;
}

std::size_t FileOffsetOf(const TLayout& layout, std::uint32_t address, const Bytes& image)
{
    for (const TSection& s : layout.Sections)
        if (address >= s.Address && address - s.Address < s.Size) {
            const std::size_t offset = std::size_t(s.FileOffset) + (address - s.Address);
            if (offset >= image.size())
                break;
            return offset;
        }
    throw std::runtime_error("address outside the file's sections");
}

// Each import descriptor (20 bytes, the last all zero) holds the address of its library's name.
int LowerImportNames(Bytes& image)
{
    const TLayout layout = LayoutOf(image);
    if (!layout.Imports)
        return 0;
    int changed = 0;
    for (std::size_t d = FileOffsetOf(layout, layout.Imports, image);; d += 20) {
        const std::uint32_t nameAddress = Read32(image, d + 12);
        if (!nameAddress)
            return changed;
        const auto name = image.begin() + std::ptrdiff_t(FileOffsetOf(layout, nameAddress, image));
        const auto end = std::find(name, image.end(), 0);
        if (end == image.end())
            throw std::runtime_error("unterminated library name");
        for (auto c = name; c != end; ++c)
            if (*c >= 'A' && *c <= 'Z') {
                *c = static_cast<unsigned char>(*c + ('a' - 'A'));
                ++changed;
            }
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: LowerCaseImports <program or DLL>\n");
        return 2;
    }
    try {
        Bytes image;
        {
            std::ifstream in(argv[1], std::ios::binary);
            if (!in)
                throw std::runtime_error("cannot be read");
            image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (LowerImportNames(image) == 0)
            return 0;
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
        if (!out.flush())
            throw std::runtime_error("cannot be written");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "LowerCaseImports: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
