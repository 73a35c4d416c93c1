// Converts a form's text to the binary component stream it stands for, so that a program reads its
// forms without converting them at every start (the reading half of that is the framework's own).
// Built for the host from the framework's portable core:  FormToBinary <form text> <binary out>
#include <cstdio>

#include "Streaming.h"
#include "Streams.h"
#include "SysUtils.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: FormToBinary <form text> <binary out>\n");
        return 2;
    }
    try {
        TFileStream text(FromUtf8(argv[1]), fmOpenRead);
        TMemoryStream binary;
        ObjectTextToBinary(text, binary);
        binary.SaveToFile(FromUtf8(argv[2]));
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[1], ToUtf8(e.Message()).c_str());
        return 1;
    }
    return 0;
}
