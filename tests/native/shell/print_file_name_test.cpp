#include "shell/print_file_name.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using vurna::shell::print_file_base_name;

TEST(PrintFileName, KeepsTheDocumentsWordsAndReplacesWhatFileSystemsRefuse) {
    const std::pair<std::string, std::string> cases[] = {
        {"Receta · Mamani, Luis · 02/03/2026", "Receta · Mamani, Luis · 02-03-2026"},
        {"Certificado médico · Ñuflo, José · 31/12/2026",
         "Certificado médico · Ñuflo, José · 31-12-2026"},
        // Refused on other systems, where the file may be copied.
        {R"(a\b:c*d?e"f<g>h|i)", "a-b-c-d-e-f-g-h-i"},
        {std::string("a\0b\nc\x7f", 6), "a-b-c-"},
        // A leading dot would hide the file; trailing dots and blanks some systems drop.
        {".oculto. ", "oculto"},
        // Nothing left to name the file.
        {"", "documento"},
        {" / ", "documento"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(print_file_base_name(title), name) << title;
}

// A patient's name of some 230 bytes made a name past the 255 bytes a file name may take.
TEST(PrintFileName, CutsALongTitleAtACharactersEndSoThatItFitsWithItsExtension) {
    std::string apellidos;
    for (int n = 0; n < 23; ++n)
        apellidos += "Ñuñez Peña ";
    const std::string title = "Certificado médico · " + apellidos + "· 05/04/2026";
    ASSERT_GT(title.size(), 300U);
    const std::string name = print_file_base_name(title);
    // Byte 251 is the second byte of an "ñ": the name ends before that character.
    EXPECT_EQ(name.size(), 250U);
    EXPECT_TRUE(name.starts_with("Certificado médico · Ñuñez Peña Ñuñez")) << name;
    EXPECT_TRUE(name.ends_with("Peña Ñu")) << name;
}

} // namespace
