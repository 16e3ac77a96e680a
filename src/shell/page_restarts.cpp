/*
 * Counts engine stops in a sliding time window and chooses between a reload and giving up. It also
 * maps that choice to the Spanish notice the doctor sees.
 */
#include "shell/page_restarts.h"

#include <utility>

namespace vurna::shell {

PageRestarts::PageRestarts(Clock clock, int limit, std::chrono::steady_clock::duration period)
    : m_clock(std::move(clock)), m_limit(limit), m_period(period) {
}

PageRestart PageRestarts::on_engine_stopped() {
    const auto now = m_clock();
    // Stops older than the period are dropped first. With limit 3 and one minute, stops at 0 s, 20
    // s and 50 s give up on the third, while stops at 0 s, 70 s and 80 s leave two entries and
    // reload.
    while (!m_stops.empty() && now - m_stops.front() >= m_period)
        m_stops.pop_front();
    m_stops.push_back(now);
    if (static_cast<int>(m_stops.size()) >= m_limit)
        m_given_up = true;
    return m_given_up ? PageRestart::GiveUp : PageRestart::Reload;
}

PageRestartNotice notice_for(PageRestart restart) {
    switch (restart) {
    case PageRestart::Reload:
        break;
    case PageRestart::GiveUp:
        return {"Vurna debe reiniciarse",
                "La página se detuvo varias veces seguidas y no se volverá a abrir. Cierre Vurna "
                "y vuelva a abrirlo. Todo lo guardado se conserva."};
    }
    // Reload breaks out of the switch to this notice.
    return {"La página se volvió a abrir",
            "La página se detuvo y tuvo que volver a abrirse. Todo lo guardado se conserva; lo "
            "que estaba escribiendo en un formulario sin guardar se perdió."};
}

} // namespace vurna::shell
