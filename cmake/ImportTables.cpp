// The import tables of a delivered Windows program or DLL. Built for the host.
//
//   ImportTables deliver <file>   run on each delivered file after linking, before it is stripped:
//     - writes the names of the libraries it imports in lower case, as the system's libraries lie in
//       its folder. The import libraries name some in capitals ("COMDLG32.DLL"); Windows finds a
//       library by any case, but a loader on a case-sensitive file system (Wine) then lists the whole
//       system folder to match each such name, which costs a start-up a few milliseconds;
//     - declares its table of delay-import descriptors in the image's header, where the linker
//       leaves it empty: each descriptor is found by its symbol, and the table must lie whole and
//       end in an empty descriptor (SystemLibraryDelayLoad.cpp).
//   ImportTables delayed <file>   prints what the file delay-loads, one "library function offset bound"
//     a line (an import by ordinal as "#<ordinal>"), for the import check: the file offset of the
//     function's address slot, and "thunk" when the slot holds the address of code in the image (the
//     thunk that binds the function at its first call), else "none": a call through such a slot
//     jumps nowhere.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

constexpr std::size_t DelayDescriptorSize = 32;
constexpr int ImportDirectory = 1, DelayImportDirectory = 13;

std::uint64_t ReadLittleEndian(const Bytes& image, std::size_t at, int size)
{
    if (at > image.size() || image.size() - at < std::size_t(size))
        throw std::runtime_error("truncated image");
    std::uint64_t value = 0;
    for (int i = size; i-- > 0;)
        value = value << 8 | image[at + std::size_t(i)];
    return value;
}

std::uint32_t Read16(const Bytes& image, std::size_t at) { return std::uint32_t(ReadLittleEndian(image, at, 2)); }
std::uint32_t Read32(const Bytes& image, std::size_t at) { return std::uint32_t(ReadLittleEndian(image, at, 4)); }

void Write32(Bytes& image, std::size_t at, std::uint32_t value)
{
    Read32(image, at); // in range
    for (int i = 0; i < 4; ++i)
        image[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * i));
}

struct TSection {
    std::uint32_t Address, Size, FileOffset;
    bool Executable;
};

struct TLayout {
    std::vector<TSection> Sections;
    std::size_t Directories = 0; // file offset of the first data directory
    std::size_t DirectoryCount = 0;
    bool Wide = false;           // 64-bit: thunks of 8 bytes
    std::uint64_t ImageBase = 0;
    std::size_t Symbols = 0, SymbolCount = 0;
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
    TLayout layout;
    layout.Wide = magic == 0x20B;
    layout.ImageBase = layout.Wide ? ReadLittleEndian(image, optional + 24, 8) : Read32(image, optional + 28);
    const std::size_t count = optional + (layout.Wide ? 108 : 92);
    layout.DirectoryCount = Read32(image, count);
    layout.Directories = count + 4;
    layout.Symbols = Read32(image, header + 12);
    layout.SymbolCount = Read32(image, header + 16);
    for (std::size_t i = 0; i < sectionCount; ++i) {
        const std::size_t entry = optional + optionalSize + 40 * i;
        constexpr std::uint32_t MemoryExecute = 0x20000000;
        layout.Sections.push_back({Read32(image, entry + 12), std::max(Read32(image, entry + 8), Read32(image, entry + 16)),
                                   Read32(image, entry + 20), (Read32(image, entry + 36) & MemoryExecute) != 0});
    }
    return layout;
}

// The address and size of a data directory; 0, 0 when the image has none.
std::pair<std::uint32_t, std::uint32_t> Directory(const Bytes& image, const TLayout& layout, int index)
{
    if (std::size_t(index) >= layout.DirectoryCount)
        return {0, 0};
    const std::size_t at = layout.Directories + 8 * std::size_t(index);
    return {Read32(image, at), Read32(image, at + 4)};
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

// The zero-terminated text at a file offset, as offsets of its first byte and of its end.
std::pair<std::size_t, std::size_t> TextFrom(const Bytes& image, std::size_t start)
{
    const auto begin = image.begin() + std::ptrdiff_t(std::min(start, image.size()));
    const auto end = std::find(begin, image.end(), 0);
    if (end == image.end())
        throw std::runtime_error("unterminated name");
    return {std::size_t(begin - image.begin()), std::size_t(end - image.begin())};
}

std::string NameAt(const TLayout& layout, std::uint32_t address, const Bytes& image)
{
    const auto [start, end] = TextFrom(image, FileOffsetOf(layout, address, image));
    return std::string(image.begin() + std::ptrdiff_t(start), image.begin() + std::ptrdiff_t(end));
}

// Answers whether it changed a letter.
bool LowerName(Bytes& image, const TLayout& layout, std::uint32_t nameAddress)
{
    const auto [start, end] = TextFrom(image, FileOffsetOf(layout, nameAddress, image));
    bool changed = false;
    for (std::size_t c = start; c != end; ++c)
        if (image[c] >= 'A' && image[c] <= 'Z') {
            image[c] = static_cast<unsigned char>(image[c] + ('a' - 'A'));
            changed = true;
        }
    return changed;
}

// Each import descriptor (20 bytes, the last all zero) holds the address of its library's name.
bool LowerImportNames(Bytes& image, const TLayout& layout)
{
    const std::uint32_t imports = Directory(image, layout, ImportDirectory).first;
    if (!imports)
        return false;
    bool changed = false;
    for (std::size_t d = FileOffsetOf(layout, imports, image);; d += 20) {
        const std::uint32_t nameAddress = Read32(image, d + 12);
        if (!nameAddress)
            return changed;
        changed = LowerName(image, layout, nameAddress) || changed;
    }
}

// A symbol's name: in its 8 bytes, or, when they start with four zeros, in the string table after the
// symbols at the offset its next four give.
std::string SymbolName(const Bytes& image, const TLayout& layout, std::size_t symbol)
{
    if (Read32(image, symbol) == 0) {
        const auto [start, end] = TextFrom(image, layout.Symbols + 18 * layout.SymbolCount + Read32(image, symbol + 4));
        return std::string(image.begin() + std::ptrdiff_t(start), image.begin() + std::ptrdiff_t(end));
    }
    std::string name(image.begin() + std::ptrdiff_t(symbol), image.begin() + std::ptrdiff_t(symbol + 8));
    return name.substr(0, name.find('\0'));
}

// The addresses of the symbols the delay-import libraries give their descriptors, in order; none once
// the file is stripped.
std::vector<std::uint32_t> DelayDescriptorAddresses(const Bytes& image, const TLayout& layout)
{
    std::vector<std::uint32_t> addresses;
    for (std::size_t i = 0; layout.Symbols && i < layout.SymbolCount; i += 1 + image.at(layout.Symbols + 18 * i + 17)) {
        const std::size_t symbol = layout.Symbols + 18 * i;
        const int section = std::int16_t(Read16(image, symbol + 12));
        if (section >= 1 && std::size_t(section) <= layout.Sections.size() &&
            SymbolName(image, layout, symbol).find("__DELAY_IMPORT_DESCRIPTOR_") != std::string::npos)
            addresses.push_back(layout.Sections[std::size_t(section - 1)].Address + Read32(image, symbol + 8));
    }
    std::sort(addresses.begin(), addresses.end());
    return addresses;
}

// Declares the descriptors' table in the header, their library names in lower case; answers whether
// it changed the image.
bool DeclareDelayImports(Bytes& image, const TLayout& layout)
{
    const std::vector<std::uint32_t> descriptors = DelayDescriptorAddresses(image, layout);
    if (descriptors.empty())
        return false;
    if (layout.DirectoryCount <= DelayImportDirectory)
        throw std::runtime_error("no room for the delay-import directory");
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        if (descriptors[i] != descriptors[0] + i * DelayDescriptorSize)
            throw std::runtime_error("the delay-import descriptors do not lie together");
        LowerName(image, layout, Read32(image, FileOffsetOf(layout, descriptors[i], image) + 4));
    }
    const std::uint32_t end = descriptors[0] + std::uint32_t(descriptors.size() * DelayDescriptorSize);
    const std::size_t endOffset = FileOffsetOf(layout, end, image);
    for (std::size_t b = 0; b < DelayDescriptorSize; ++b)
        if (image.at(endOffset + b) != 0)
            throw std::runtime_error("the delay-import descriptors are not followed by an empty one");
    const std::size_t directory = layout.Directories + 8 * DelayImportDirectory;
    Write32(image, directory, descriptors[0]);
    Write32(image, directory + 4, end + std::uint32_t(DelayDescriptorSize) - descriptors[0]);
    return true;
}

// Whether an address the image holds (its preferred base included) lies in code of the image.
bool InImageCode(const TLayout& layout, std::uint64_t address)
{
    if (address < layout.ImageBase || address - layout.ImageBase >= 0x100000000u)
        return false;
    const std::uint32_t relative = std::uint32_t(address - layout.ImageBase);
    return std::any_of(layout.Sections.begin(), layout.Sections.end(), [&](const TSection& s) {
        return s.Executable && relative >= s.Address && relative - s.Address < s.Size;
    });
}

// Each delay-import descriptor holds the address of its library's name (at 4), of its address table
// (at 12) and of its name table (at 16). The name table's thunks, of the image's pointer size, are
// each the address of a hint and a name or, with the top bit set, an ordinal; the address table's
// slot beside each holds, until the first call, the address of the thunk that binds the function.
void PrintDelayImports(const Bytes& image, const TLayout& layout)
{
    const auto [table, size] = Directory(image, layout, DelayImportDirectory);
    const int thunkSize = layout.Wide ? 8 : 4;
    const std::uint64_t byOrdinal = std::uint64_t(1) << (8 * thunkSize - 1);
    for (std::uint32_t d = table; table && d + DelayDescriptorSize <= table + size; d += DelayDescriptorSize) {
        const std::size_t descriptor = FileOffsetOf(layout, d, image);
        const std::uint32_t nameAddress = Read32(image, descriptor + 4);
        if (!nameAddress)
            break;
        const std::string library = NameAt(layout, nameAddress, image);
        const std::size_t names = FileOffsetOf(layout, Read32(image, descriptor + 16), image);
        const std::uint32_t slots = Read32(image, descriptor + 12);
        for (std::size_t i = 0;; ++i) {
            const std::uint64_t thunk = ReadLittleEndian(image, names + i * std::size_t(thunkSize), thunkSize);
            if (!thunk)
                break;
            const std::string function =
                thunk & byOrdinal ? "#" + std::to_string(thunk & 0xFFFF) : NameAt(layout, std::uint32_t(thunk) + 2, image);
            const std::size_t slot = FileOffsetOf(layout, slots + std::uint32_t(i * std::size_t(thunkSize)), image);
            const bool bound = InImageCode(layout, ReadLittleEndian(image, slot, thunkSize));
            std::printf("%s %s %zu %s\n", library.c_str(), function.c_str(), slot, bound ? "thunk" : "none");
        }
    }
}

Bytes ReadImage(const char* file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot be read");
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Deliver(const char* file)
{
    Bytes image = ReadImage(file);
    const TLayout layout = LayoutOf(image);
    const bool lowered = LowerImportNames(image, layout);
    if (!DeclareDelayImports(image, layout) && !lowered)
        return;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    if (!out.flush())
        throw std::runtime_error("cannot be written");
}

} // namespace

int main(int argc, char** argv)
{
    const std::string command = argc == 3 ? argv[1] : "";
    if (command != "deliver" && command != "delayed") {
        std::fprintf(stderr, "usage: ImportTables deliver|delayed <program or DLL>\n");
        return 2;
    }
    try {
        if (command == "deliver") {
            Deliver(argv[2]);
        } else {
            const Bytes image = ReadImage(argv[2]);
            PrintDelayImports(image, LayoutOf(image));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ImportTables: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
