#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A running vurna-testhost with its own data folder. Its first line of output gives the
// address and the key.
class Host {
public:
    // `command` is the program to start and its arguments.
    Host(const fs::path& data_home, std::vector<std::string> command) {
        int out[2];
        int err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);

        std::vector<char*> argv;
        for (auto& argument : command)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment = {"XDG_DATA_HOME=" + data_home.string()};
        for (char** entry = environ; *entry != nullptr; ++entry)
            if (!std::string_view(*entry).starts_with("XDG_DATA_HOME="))
                environment.emplace_back(*entry);
        std::vector<char*> envp;
        for (auto& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);

        const int spawned =
            posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
        if (spawned != 0)
            throw std::runtime_error("cannot start " + command.front());
    }

    ~Host() {
        if (m_pid > 0 && !m_status) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
        close(m_err);
    }

    // The first line of standard output, or what came before the stream ended or 30 s passed.
    std::string first_line() {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{m_out, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(m_out, &c, 1) != 1 || c == '\n')
                break;
            line.push_back(c);
        }
        return line;
    }

    // Everything written to standard error until the stream ended.
    std::string error_output() {
        std::string text;
        char block[512];
        ssize_t got = 0;
        while ((got = read(m_err, block, sizeof block)) > 0)
            text.append(block, static_cast<std::size_t>(got));
        return text;
    }

    // Waits for the process to end and answers its wait status.
    int wait() {
        if (!m_status) {
            int status = 0;
            waitpid(m_pid, &status, 0);
            m_status = status;
        }
        return *m_status;
    }

    void signal(int number) { kill(m_pid, number); }

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    std::optional<int> m_status;
};

// The TCP_NODELAY option of process `pid`'s end of the connection whose other end is `ours` in
// this process; nothing when no such socket is found. The socket is borrowed with pidfd_getfd
// (called directly: this C library's header declares it without C linkage).
std::optional<int> peer_nodelay(pid_t pid, int ours) {
    sockaddr_in our_end{};
    socklen_t length = sizeof our_end;
    if (getsockname(ours, reinterpret_cast<sockaddr*>(&our_end), &length) != 0)
        return std::nullopt;
    const int process = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (process < 0)
        return std::nullopt;
    std::optional<int> found;
    for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd")) {
        const int borrowed = static_cast<int>(
            syscall(SYS_pidfd_getfd, process, std::stoi(entry.path().filename()), 0));
        if (borrowed < 0)
            continue;
        sockaddr_in peer{};
        length = sizeof peer;
        int nodelay = 0;
        socklen_t size = sizeof nodelay;
        if (getpeername(borrowed, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && peer.sin_port == our_end.sin_port &&
            peer.sin_addr.s_addr == our_end.sin_addr.s_addr &&
            getsockopt(borrowed, IPPROTO_TCP, TCP_NODELAY, &nodelay, &size) == 0)
            found = nodelay;
        close(borrowed);
    }
    close(process);
    return found;
}

class TestHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vurna-host-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        data_home = pattern;
    }
    void TearDown() override { fs::remove_all(data_home); }

    // Starts a host and reads its address and key from its first line. `launcher` is a command
    // that runs the host, such as one that drops privileges first.
    void start(std::vector<std::string> arguments = {}, std::vector<std::string> launcher = {},
               std::string program = VURNA_TESTHOST_PATH) {
        launcher.push_back(std::move(program));
        launcher.insert(launcher.end(), arguments.begin(), arguments.end());
        host.emplace(data_home, std::move(launcher));
        const std::string line = host->first_line();
        const std::string prefix = "VURNA_TESTHOST url=http://127.0.0.1:";
        ASSERT_TRUE(line.starts_with(prefix)) << line;
        const std::size_t key_at = line.find("/ key=");
        ASSERT_NE(key_at, std::string::npos) << line;
        port = std::stoi(line.substr(prefix.size(), key_at - prefix.size()));
        key = line.substr(key_at + 6);
        ASSERT_EQ(key.size(), 32u) << line;
        client.emplace("127.0.0.1", port);
    }

    httplib::Result post(const std::string& encoded_name, const std::string& body,
                         const std::optional<std::string>& with_key) {
        httplib::Headers headers;
        if (with_key)
            headers.emplace("Vurna-Invoke-Key", *with_key);
        return client->Post(("/ipc/" + encoded_name).c_str(), headers, body, "application/json");
    }
    httplib::Result post(const std::string& encoded_name, const std::string& body = "{}") {
        return post(encoded_name, body, key);
    }

    fs::path data_home;
    std::optional<Host> host;
    std::optional<httplib::Client> client;
    int port = 0;
    std::string key;
};

TEST_F(TestHostTest, ChecksTheInvokeKeyOfEveryCall) {
    start();
    auto missing = post("get_patient_count", "{}", std::nullopt);
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
    EXPECT_EQ(missing->body, "\"missing invoke key\"");

    std::string wrong_key = key;
    wrong_key[0] = wrong_key[0] == 'a' ? 'b' : 'a';
    auto wrong = post("get_patient_count", "{}", wrong_key);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 403);
    EXPECT_EQ(wrong->body, "");

    auto right = post("get_patient_count");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->status, 200);
    EXPECT_EQ(right->body, "0");

    // A page of another origin never reaches the gate, whatever key it carries.
    auto foreign = client->Post("/ipc/get_patient_count",
                                {{"Vurna-Invoke-Key", key}, {"Origin", "http://evil.example"}},
                                "{}", "application/json");
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->status, 403);

    host->signal(SIGTERM);
    const int status = host->wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(host->error_output().find(key), std::string::npos);
}

TEST_F(TestHostTest, AnswersCommandsWithTheirJsonOrTheirErrorText) {
    start();
    auto created = post("create_paciente", R"({"data":{"nombre":"Ana","apellido":"Peña"}})");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, 200);
    EXPECT_EQ(created->body, "1");
    EXPECT_EQ(created->get_header_value("Content-Type"), "application/json");

    auto listed = post("get_pacientes", R"({"search":"peñ"})");
    ASSERT_TRUE(listed);
    EXPECT_EQ(nlohmann::json::parse(listed->body).at(0)["apellido"], "Peña");

    const std::vector<std::tuple<std::string, std::string, std::string>> failures = {
        {"get_paciente", "{}",
         "invalid args `id` for command `get_paciente`: command get_paciente missing required "
         "key id"},
        {"get_Pacientes", "{}", "Command get_Pacientes not found"},
        {"get%20pacientes", "{}", "Command get pacientes not found"},
        {"backup_db", R"({"destino":"/no/such/folder/x.db"})",
         "No such file or directory (os error 2)"},
    };
    for (const auto& [name, body, text] : failures) {
        auto reply = post(name, body);
        ASSERT_TRUE(reply) << name;
        EXPECT_EQ(reply->status, 400) << name;
        EXPECT_EQ(nlohmann::json::parse(reply->body), text) << name;
    }
}

TEST_F(TestHostTest, BodiesThatAreNoObjectCarryNoArgumentsAndOtherTextIsRefusedInOurWords) {
    start();
    const auto missing = [](const std::string& command, const std::string& argument) {
        return nlohmann::json("invalid args `" + argument + "` for command `" + command +
                              "`: command " + command + " missing required key " + argument)
            .dump();
    };
    const auto refused = [](const std::string& reason) {
        return nlohmann::json("invalid call arguments: " + reason).dump();
    };
    const std::string db_path = nlohmann::json((data_home / "vurna" / "vurna.db").string()).dump();
    struct Case {
        std::string command;
        std::string body;
        int status;
        std::string answer;
    };
    const std::vector<Case> cases = {
        // JSON that is no object: commands that need no key answer as usual.
        {"get_db_path", "[1]", 200, db_path},
        {"get_patient_count", "3", 200, "0"},
        {"get_pacientes", "[]", 200, "[]"},
        {"has_medico_perfil", "null", 200, "false"},
        {"get_paciente", R"("x")", 400, missing("get_paciente", "id")},
        {"backup_db", "null", 400, missing("backup_db", "destino")},
        {"create_cita", "[1]", 400, missing("create_cita", "data")},
        // Text that is no JSON: the library's own messages stay inside.
        {"get_patient_count", "1e400", 400, refused("number out of range at byte 1")},
        {"get_db_path", R"({"x":1e400})", 400, refused("number out of range at byte 6")},
        {"get_paciente", R"({"id":)", 400, refused("JSON text ends too soon")},
        {"get_paciente", "{id:1}", 400, refused("not valid JSON at byte 2")},
    };
    for (const auto& [command, body, status, answer] : cases) {
        auto reply = post(command, body);
        ASSERT_TRUE(reply) << command << " " << body;
        EXPECT_EQ(reply->status, status) << command << " " << body;
        EXPECT_EQ(reply->body, answer) << command << " " << body;
    }
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A rename needs only the folder's write right, so a copy renamed into place could replace a
// file the user may not write; the backup must refuse it, as writing into it would be refused.
TEST_F(TestHostTest, BackupOntoAFileTheUserMayNotWriteIsRefusedAndLeavesItAsItWas) {
    // Root may write any file, so as root the host runs as `nobody`, from a copy of its program
    // in the test's folder: the build folder may lie where that user cannot reach.
    const bool as_root = geteuid() == 0;
    const fs::path copias = data_home / "copias";
    fs::create_directories(copias);
    std::vector<std::string> launcher;
    std::string program = VURNA_TESTHOST_PATH;
    uid_t host_user = geteuid();
    gid_t host_group = getegid();
    if (as_root) {
        const passwd* nobody = getpwnam("nobody");
        const group* nogroup = getgrnam("nogroup");
        ASSERT_TRUE(nobody != nullptr && nogroup != nullptr);
        host_user = nobody->pw_uid;
        host_group = nogroup->gr_gid;
        program = (data_home / "vurna-testhost").string();
        fs::copy_file(VURNA_TESTHOST_PATH, program);
        ASSERT_EQ(chown(data_home.c_str(), host_user, host_group), 0);
        ASSERT_EQ(chown(copias.c_str(), host_user, host_group), 0);
        launcher = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }

    struct Case {
        std::string name;
        uid_t owner;
        mode_t mode;
    };
    std::vector<Case> cases = {{"solo-lectura.db", host_user, 0444}};
    if (as_root)
        cases.push_back({"ajena.db", 0, 0644}); // another user's file in the user's own folder
    for (const Case& c : cases) {
        const fs::path file = copias / c.name;
        std::ofstream(file) << "la copia anterior";
        ASSERT_EQ(chown(file.c_str(), c.owner, host_group), 0);
        ASSERT_EQ(chmod(file.c_str(), c.mode), 0);
    }

    start({}, launcher, program);
    for (const Case& c : cases) {
        const fs::path file = copias / c.name;
        auto reply = post("backup_db", nlohmann::json({{"destino", file.string()}}).dump());
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->status, 400) << c.name;
        EXPECT_EQ(reply->body, "\"Permission denied (os error 13)\"") << c.name;
        EXPECT_TRUE(contents(file) == "la copia anterior") << c.name << " was replaced";
        struct stat status {};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, c.mode) << c.name;
        EXPECT_EQ(status.st_uid, c.owner) << c.name;
    }

    // The folder itself is the user's: a new copy there is made, and made by that user.
    const fs::path nueva = copias / "nueva.db";
    auto made = post("backup_db", nlohmann::json({{"destino", nueva.string()}}).dump());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, 200) << made->body;
    struct stat status {};
    ASSERT_EQ(stat(nueva.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, host_user);
    for (const auto& entry : fs::directory_iterator(copias))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".vurna-backup")) << entry.path();
}

TEST_F(TestHostTest, PluginCallsMeetTheGrantsAndTheSaveDialogAnswersTheGivenPath) {
    const std::string save_path = (data_home / "copia de seguridad.db").string();
    start({"--save-path", save_path});
    auto saved = post("plugin%3Adialog%7Csave");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(nlohmann::json::parse(saved->body), save_path);

    auto refused = post("plugin%3Adialog%7Cmessage");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(nlohmann::json::parse(refused->body),
              "Command plugin:dialog|message not allowed by ACL");

    auto missing = post("plugin%3Afs%7Cread_file");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 400);
    EXPECT_EQ(nlohmann::json::parse(missing->body),
              "plugin:fs|read_file is not provided by the test host");
}

TEST_F(TestHostTest, SaveDialogWithoutAPathAnswersNull) {
    start({"--port", "0"});
    auto saved = post("plugin%3Adialog%7Csave");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200);
    EXPECT_EQ(saved->body, "null");
}

TEST_F(TestHostTest, ServesThePageWithTheBridgeAndItsKey) {
    start();
    for (const char* path : {"/", "/agenda/semana"}) {
        auto page = client->Get(path);
        ASSERT_TRUE(page) << path;
        EXPECT_EQ(page->status, 200) << path;
        EXPECT_TRUE(page->get_header_value("Content-Type").starts_with("text/html")) << path;
        EXPECT_NE(page->body.find("__VURNA__"), std::string::npos) << path;
        EXPECT_NE(page->body.find(key), std::string::npos) << path;
    }
}

// The HTTP library compressed every answer for a browser that accepts Brotli, at its slowest
// setting: over a second for the page's script on each tab that opened it.
TEST_F(TestHostTest, AnswersUncompressedToClientsThatAcceptCompression) {
    start();
    client->set_decompress(false);
    auto page = client->Get("/");
    ASSERT_TRUE(page);
    const std::size_t at = page->body.find("/assets/index-");
    ASSERT_NE(at, std::string::npos) << page->body;
    const std::string script_path = page->body.substr(at, page->body.find('"', at) - at);
    auto plain = client->Get(script_path, {{"Accept-Encoding", "identity"}});
    ASSERT_TRUE(plain);
    ASSERT_EQ(plain->status, 200);
    const httplib::Headers compressing = {{"Accept-Encoding", "gzip, deflate, br"}};
    auto script = client->Get(script_path, compressing);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_FALSE(script->has_header("Content-Encoding"));
    // Compared whole but not printed: a failure would print the entire script.
    EXPECT_EQ(script->body.size(), plain->body.size());
    EXPECT_TRUE(script->body == plain->body);
    httplib::Headers call_headers = compressing;
    call_headers.emplace("Vurna-Invoke-Key", key);
    auto reply = client->Post("/ipc/get_patient_count", call_headers, "{}", "application/json");
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->has_header("Content-Encoding"));
    EXPECT_EQ(reply->body, "0");
}

// An answer is written in pieces (head, then body). With Nagle's algorithm on, each answer on a
// kept-alive connection waited for the client's delayed acknowledgement before its last piece.
TEST_F(TestHostTest, SendsSmallWritesAtOnceOnAKeptAliveConnection) {
    start();
    int ours = -1;
    int connections = 0;
    client->set_keep_alive(true);
    client->set_socket_options([&](int socket) {
        ours = socket;
        ++connections;
    });
    for (int call = 0; call < 2; ++call) {
        auto reply = post("get_patient_count");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->body, "0");
    }
    EXPECT_EQ(connections, 1);
    ASSERT_GE(ours, 0);
    EXPECT_EQ(peer_nodelay(host->pid(), ours), 1);
}

TEST_F(TestHostTest, FailedDatabaseStartEndsWithStatus101) {
    // A file where the data folder should be: the `vurna` folder cannot be made.
    const fs::path blocked = data_home / "file";
    std::ofstream(blocked) << "x";
    host.emplace(blocked, std::vector<std::string>{VURNA_TESTHOST_PATH});
    const int status = host->wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 101) << status;
    EXPECT_TRUE(host->error_output().starts_with("Error al inicializar la base de datos: "));
    EXPECT_EQ(host->first_line(), "");
}

} // namespace
