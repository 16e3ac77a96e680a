#include "shell/web_files.h"

#include <algorithm>
#include <brotli/encode.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace vurna::shell {
WebAssetTable fixture_web_assets();
} // namespace vurna::shell

namespace {

using vurna::shell::fixture_web_assets;
using vurna::shell::serve_web_file;
using vurna::shell::WebAssetTable;
using vurna::shell::WebFile;

std::string fixture_file(const std::string& relative) {
    const auto path = std::filesystem::path(VURNA_FIXTURE_DIST) / relative;
    std::ifstream in(path, std::ios::binary);
    std::string data(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    return data;
}

std::string header(const vurna::shell::WebFileResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name)
            return value;
    }
    return "<absent>";
}

struct ServeCase {
    const char* uri;
    const char* served_file; // below the fixture dist folder
    const char* content_type;
};

TEST(ServeWebFile, AnswersEachAddressWithTheRightFileAndType) {
    const ServeCase cases[] = {
        {"/", "index.html", "text/html"},
        {"vurna://localhost/", "index.html", "text/html"},
        {"vurna://localhost", "index.html", "text/html"},
        // An in-page route with query and fragment is the page itself.
        {"/pacientes/12?x=1#y", "index.html", "text/html"},
        {"vurna://localhost/agenda", "index.html", "text/html"},
        {"/assets/index-fixture.js", "assets/index-fixture.js", "text/javascript"},
        {"/assets/index-fixture.js?v=2#top", "assets/index-fixture.js", "text/javascript"},
        {"/assets/index-fixture.css", "assets/index-fixture.css", "text/css"},
        {"/escudo.jpg", "escudo.jpg", "image/jpeg"},
        // A fragment that holds a "?" is still dropped whole.
        {"/escudo.jpg#a?b", "escudo.jpg", "image/jpeg"},
        // One trailing "/" is removed; the type follows the ".svg" path.
        {"/vurna-icon.svg/", "vurna-icon.svg", "image/svg+xml"},
        // A missing file gets the page; its HTML signature wins over ".css".
        {"/missing.css", "index.html", "text/html"},
        {"/index", "index.html", "text/html"},
        // The folder's own index.html, with and without the trailing "/".
        {"/docs", "docs/index.html", "text/html"},
        {"/docs/", "docs/index.html", "text/html"},
        // Percent-encoding is decoded before the lookup; ".txt" is plain text.
        {"/docs/a%20b.txt", "docs/a b.txt", "text/plain"},
        // Bytes that are not UTF-8 decode to U+FFFD and match nothing.
        {"/%FF%FE", "index.html", "text/html"},
        // Only one trailing "/" goes: "/escudo.jpg/" + "/" is not the image.
        {"/escudo.jpg//", "index.html", "text/html"},
    };
    const WebAssetTable table = fixture_web_assets();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const auto response = serve_web_file(table, c.uri);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.content_type, c.content_type);
        EXPECT_EQ(response.body, fixture_file(c.served_file));
    }
}

TEST(ServeWebFile, AllowsThePageOriginAndSendsNoPolicy) {
    const WebAssetTable table = fixture_web_assets();
    const auto program = serve_web_file(table, "/");
    EXPECT_EQ(header(program, "Access-Control-Allow-Origin"), "vurna://localhost");
    EXPECT_EQ(header(program, "Content-Security-Policy"), "<absent>");
    EXPECT_EQ(program.body.find("nonce"), std::string::npos);

    const auto host = serve_web_file(table, "/escudo.jpg", "http://127.0.0.1:4321");
    EXPECT_EQ(header(host, "Access-Control-Allow-Origin"), "http://127.0.0.1:4321");
}

TEST(ServeWebFile, DamagedDataIsSkippedAndNothingLeftGives500) {
    const WebAssetTable fixture = fixture_web_assets();
    const auto good_index = std::find_if(fixture.files.begin(), fixture.files.end(),
                                         [](const WebFile& f) { return f.path == "/index.html"; });
    ASSERT_NE(good_index, fixture.files.end());
    static const std::uint8_t garbage[] = {0xFF, 0x00, 0x13, 0x37};

    // A damaged entry counts as absent: the lookup goes on to the next key.
    const WebFile one_damaged[] = {{"/agenda", garbage}, {"/index.html", good_index->brotli}};
    const auto fallback = serve_web_file(WebAssetTable{one_damaged, {}, {}}, "/agenda");
    EXPECT_EQ(fallback.status, 200);
    EXPECT_EQ(fallback.body, fixture_file("index.html"));

    // A stream cut short is damaged too.
    const auto cut = good_index->brotli.first(good_index->brotli.size() - 2);
    const WebFile all_damaged[] = {{"/index.html", cut}};
    const auto missing = serve_web_file(WebAssetTable{all_damaged, {}, {}}, "/");
    EXPECT_EQ(missing.status, 500);
    EXPECT_EQ(missing.body, "asset not found: /index.html");
}

TEST(FindWebFile, DecodesStreamsLongerThanOneBlock) {
    // Text with little repetition, so the stored stream spans many 4 KiB blocks.
    std::mt19937 random(7);
    std::string original;
    for (int i = 0; i < 200000; ++i)
        original += static_cast<char>('a' + random() % 26);
    std::size_t size = BrotliEncoderMaxCompressedSize(original.size());
    std::vector<std::uint8_t> stored(size);
    ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, original.size(),
                                      reinterpret_cast<const std::uint8_t*>(original.data()), &size,
                                      stored.data()));
    stored.resize(size);
    ASSERT_GT(stored.size(), 3 * 4096u);

    const WebFile files[] = {{"/big.txt", stored}};
    const auto decoded = vurna::shell::find_web_file(WebAssetTable{files, {}, {}}, "/big.txt");
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, original);
    EXPECT_FALSE(vurna::shell::find_web_file(WebAssetTable{files, {}, {}}, "/big").has_value());
}

TEST(EmbeddedTable, HoldsEveryFileAndTheBundleHash) {
    const WebAssetTable table = fixture_web_assets();
    std::vector<std::string_view> paths;
    for (const auto& file : table.files)
        paths.push_back(file.path);
    std::sort(paths.begin(), paths.end());
    const std::vector<std::string_view> expected = {"/assets/index-fixture.css",
                                                    "/assets/index-fixture.js",
                                                    "/docs/a b.txt",
                                                    "/docs/index.html",
                                                    "/escudo.jpg",
                                                    "/index.html",
                                                    "/vurna-icon.svg"};
    EXPECT_EQ(paths, expected);

    // The digest of the bundle that index.html loads, as `openssl dgst -sha256 | base64`
    // computes it.
    ASSERT_EQ(table.global_script_hashes.size(), 1u);
    EXPECT_EQ(table.global_script_hashes[0],
              "'sha256-ZdxcPye5LuwBHyiJIiq4h37GH0TCsZlfJQKrKqyjk2g='");
    EXPECT_TRUE(table.page_script_hashes.empty());
}

} // namespace
