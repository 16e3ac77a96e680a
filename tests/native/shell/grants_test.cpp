#include "shell/grants.h"

#include <gtest/gtest.h>

namespace vurna::shell {
namespace {

TEST(Grants, HoldExactlyTheNinetyFourCommandsOfTheConfiguration) {
    EXPECT_EQ(granted_commands().size(), 94u);
    for (const auto command : granted_commands())
        EXPECT_TRUE(command.starts_with("plugin:")) << command;
}

TEST(Grants, AllowTheDialogsAndFileAccessThePageNeeds) {
    for (const auto* command :
         {"plugin:dialog|save", "plugin:dialog|open", "plugin:fs|read_file", "plugin:fs|copy_file",
          "plugin:opener|open_url", "plugin:opener|reveal_item_in_dir", "plugin:window|title",
          "plugin:window|internal_toggle_maximize", "plugin:app|version"})
        EXPECT_TRUE(is_granted(command)) << command;
}

TEST(Grants, RefuseEverythingElse) {
    for (const auto* command : {
             "plugin:dialog|message",   // the dialog's boxes are not granted
             "plugin:dialog|confirm",   //
             "plugin:fs|write_file",    // file access is read and copy only
             "plugin:fs|remove",        //
             "plugin:window|close",     // window actions other than toggling maximize
             "plugin:window|set_title", //
             "plugin:dialog|Save",      // keys match byte for byte
             "plugin:dialog|save ",     // no trimming
             "dialog|save",             // the prefix is part of the key
             "plugin:",                 //
             "get_pacientes",           // the program's own commands never meet the grants
         })
        EXPECT_FALSE(is_granted(command)) << command;
}

TEST(Grants, CarryTheOpenerAndFileScopes) {
    const std::vector<std::string_view> urls{"mailto:*", "tel:*", "http://*", "https://*"};
    const std::vector<std::string_view> paths{"$APPDATA", "$APPDATA/**"};
    EXPECT_EQ(granted_scope("opener"), urls);
    EXPECT_EQ(granted_scope("fs"), paths);
    EXPECT_TRUE(granted_scope("dialog").empty());
}

} // namespace
} // namespace vurna::shell
