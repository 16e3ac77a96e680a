#pragma once

#include <cstdint>
#include <filesystem>

namespace vurna::bench {

// How many rows of each kind a generated database holds.
struct FixtureSize {
    int pacientes = 50'000;
    int consultas = 500'000;
    int recetas = 200'000;
    int citas = 100'000;
};

// The size that the benchmarks measure, and a tiny one for the smoke run.
FixtureSize full_fixture();
FixtureSize smoke_fixture();

// The patient that owns exactly 200 consultations.
constexpr std::int64_t PATIENT_WITH_200_CONSULTAS = 7;
// The week that the agenda benchmark lists: [start, end).
constexpr const char* WEEK_START = "2026-03-02T00:00:00";
constexpr const char* WEEK_END = "2026-03-09T00:00:00";

// A database with the program's schema and `size` rows drawn from `seed`: the same seed and
// size give the same rows. It is generated once into `cache_dir` and reused afterwards.
std::filesystem::path cached_fixture(const std::filesystem::path& cache_dir, std::uint64_t seed,
                                     const FixtureSize& size);

// A fresh copy of `fixture` as `<data_home>/vurna/vurna.db`, where the program looks for its
// database when XDG_DATA_HOME is `data_home`.
std::filesystem::path install_working_copy(const std::filesystem::path& fixture,
                                           const std::filesystem::path& data_home);

} // namespace vurna::bench
