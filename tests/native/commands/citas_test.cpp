/*
 * Tests the appointment commands through the command fixture: creating, listing by a date range,
 * listing today's, and changing the booking or the state. SetUp gives each test one patient, and
 * the helpers build the calls and pull out the fields the tests compare. One test sets the
 * process's time zone and builds dates from the local clock, so that "today" is checked in zones
 * whose date differs from UTC's.
 */
#include "command_fixture.h"

#include <cstdlib>
#include <ctime>
#include <optional>

namespace vurna::commands::testing {
namespace {

using nlohmann::json;

class CitasTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        patient = create_patient("Ana", "Pérez");
    }

    // The patient and the time are written after the extra fields are copied, so they overwrite
    // any same keys in more. If the create fails, ok answers a "failed: …" string and
    // get<std::int64_t> throws.
    std::int64_t cita(const std::string& fecha_hora, const json& more = json::object()) {
        json data = more;
        data["paciente_id"] = patient;
        data["fecha_hora"] = fecha_hora;
        return ok("create_cita", {{"data", data}}).get<std::int64_t>();
    }

    // Keeps the order the command answered in, so comparing the vectors checks the order as well
    // as the members.
    std::vector<std::string> times(const json& list) {
        std::vector<std::string> out;
        for (const auto& row : list)
            out.push_back(row["fecha_hora"].get<std::string>());
        return out;
    }

    json range(const std::string& inicio, const std::string& fin) {
        return ok("get_citas", {{"fechaInicio", inicio}, {"fechaFin", fin}});
    }

    std::int64_t patient = 0;
};

TEST_F(CitasTest, NewAppointmentIsListedProgrammedWithItsPatientsNames) {
    // The estado sent is an object, not a state name, yet the row must read "programada": creating
    // takes no state from the data.
    const auto id = cita("2026-04-06T09:30:00", {{"motivo", "Control"}, {"estado", {{"x", 1}}}});
    const Reply reply =
        call("get_citas", {{"fechaInicio", "2026-04-06"}, {"fechaFin", "2026-04-07"}});
    // The raw body is kept because nlohmann::json sorts object keys when it parses, so key order
    // can only be checked in the text.
    const json row = json::parse(reply.body).at(0);
    EXPECT_EQ(row["id"], id);
    EXPECT_EQ(row["estado"], "programada");
    EXPECT_EQ(row["motivo"], "Control");
    EXPECT_EQ(row["notas"], nullptr);
    // The patient's names are the last two keys.
    EXPECT_NE(reply.body.find(R"(,"paciente_nombre":"Ana","paciente_apellido":"Pérez"}])"),
              std::string::npos)
        << reply.body;
}

TEST_F(CitasTest, RangeIncludesItsStartAndLeavesOutItsEnd) {
    cita("2026-04-06T00:00:00");
    cita("2026-04-06T09:30:00");
    cita("2026-04-12T23:59:59");
    cita("2026-04-13T00:00:00");
    cita("2026-04-05T23:59:59");
    // Of the five times, 00:00 of the 6th equals the start and is in, 00:00 of the 13th equals the
    // end and is out, and 23:59:59 of the 5th falls before the start.
    EXPECT_EQ(times(range("2026-04-06T00:00:00", "2026-04-13T00:00:00")),
              (std::vector<std::string>{"2026-04-06T00:00:00", "2026-04-06T09:30:00",
                                        "2026-04-12T23:59:59"}));
    // Dates alone as bounds: all of the 6th (longer texts sort after their start), none of the
    // 13th.
    EXPECT_EQ(times(range("2026-04-06", "2026-04-13")),
              (std::vector<std::string>{"2026-04-06T00:00:00", "2026-04-06T09:30:00",
                                        "2026-04-12T23:59:59"}));
    // Reversed bounds answer an empty array rather than an error.
    EXPECT_EQ(range("2026-04-13", "2026-04-06"), json::array());
}

TEST_F(CitasTest, UpdatesChangeTheBookingOrTheStateButNeverBoth) {
    const auto id = cita("2026-04-06T09:00:00", {{"motivo", "Control"}, {"notas", "ayunas"}});
    EXPECT_EQ(ok("update_cita_estado", {{"id", id}, {"estado", "completada"}}), nullptr);
    // Only the patient and the time are sent, and the row afterwards has motivo and notas null but
    // keeps "completada". A booking update therefore replaces every booking field and leaves the
    // state alone.
    EXPECT_EQ(ok("update_cita",
                 {{"id", id},
                  {"data", {{"paciente_id", patient}, {"fecha_hora", "2026-04-07T10:00:00"}}}}),
              nullptr);
    json row = range("2026-04-07", "2026-04-08").at(0);
    EXPECT_EQ(row["estado"], "completada");
    EXPECT_EQ(row["motivo"], nullptr); // absent: cleared
    EXPECT_EQ(row["notas"], nullptr);

    ok("update_cita_estado", {{"id", id}, {"estado", "cancelada"}});
    EXPECT_EQ(range("2026-04-07", "2026-04-08").at(0)["estado"], "cancelada"); // still listed
    ok("update_cita_estado", {{"id", id}, {"estado", "programada"}});
    EXPECT_EQ(range("2026-04-07", "2026-04-08").at(0)["estado"], "programada");

    // States are matched by case. The failure is SQLite's CHECK error passed through as text, and
    // the state stays as it was.
    EXPECT_EQ(error("update_cita_estado", {{"id", id}, {"estado", "Cancelada"}}),
              "error returned from database: (code: 275) CHECK constraint failed: estado IN "
              "('programada','completada','cancelada')");
    EXPECT_EQ(range("2026-04-07", "2026-04-08").at(0)["estado"], "programada");
}

TEST_F(CitasTest, UpdatesOfAMissingAppointmentAnswerNullAndForeignKeysHold) {
    const auto id = cita("2026-04-06T09:00:00");
    // Text bounds "2026" to "2027" take every time that starts with 2026.
    const json before = range("2026", "2027");
    // An unknown id answers null, as a success, for both kinds of update.
    EXPECT_EQ(ok("update_cita_estado", {{"id", 404}, {"estado", "cancelada"}}), nullptr);
    EXPECT_EQ(ok("update_cita",
                 {{"id", 404}, {"data", {{"paciente_id", patient}, {"fecha_hora", "2026-05-01"}}}}),
              nullptr);
    const std::string foreign_key =
        "error returned from database: (code: 787) FOREIGN KEY constraint failed";
    EXPECT_EQ(error("update_cita",
                    {{"id", id}, {"data", {{"paciente_id", 404}, {"fecha_hora", "2026-05-01"}}}}),
              foreign_key);
    EXPECT_EQ(
        error("create_cita", {{"data", {{"paciente_id", 404}, {"fecha_hora", "2026-05-01"}}}}),
        foreign_key);
    // Neither the misses nor the refused writes changed any listed row.
    EXPECT_EQ(range("2026", "2027"), before);
}

// Sets the process's time zone for one test and puts the earlier one back.
class ScopedTimeZone {
public:
    // tzset is needed so that localtime_r, both here and in the code under test, reads the new TZ.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* saved = std::getenv("TZ"))
            m_saved = saved;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Stays empty when TZ was unset, so the destructor unsets it instead of setting it to an empty
    // value.
    std::optional<std::string> m_saved;
};

// Moves the clock by whole days of 86400 seconds and formats the result in the current zone. For
// example, -1 gives yesterday's local date in the zone set by ScopedTimeZone.
std::string local_date(int days_from_today) {
    std::time_t when = std::time(nullptr) + days_from_today * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

TEST_F(CitasTest, TodayIsTheLocalDateWhateverTheUtcDateIs) {
    // Fourteen hours ahead of UTC and eleven behind: for most of any day one of the two zones
    // has another date than UTC.
    for (const char* zone : {"<+14>-14", "<-11>11"}) {
        ScopedTimeZone time_zone(zone);
        // Clears the appointments made under the previous zone, so each pass sees only its own
        // five.
        sql("DELETE FROM citas");
        cita(local_date(-1) + "T23:59:59");
        cita(local_date(0) + "T23:30:00");
        cita(local_date(0) + "T00:00:00");
        cita(local_date(1) + "T00:30:00");
        // A fecha_hora that is not a time is stored without error and left out of today's list.
        cita("not a time");
        // Only today's two are expected, earliest first, although 23:30 was created before 00:00.
        EXPECT_EQ(
            times(ok("get_citas_hoy")),
            (std::vector<std::string>{local_date(0) + "T00:00:00", local_date(0) + "T23:30:00"}))
            << zone;
    }
}

} // namespace
} // namespace vurna::commands::testing
