/*
 * Collects the payment panels that register themselves and hands out a copy sorted for the save.
 */
#include "payments/PanelPago.h"

#include <algorithm>

namespace qv::payments {

namespace {
std::vector<ClasePanelPago> &clasesPanel() {
    // Built on the first call, so registrations during static initialisation find it ready.
    static std::vector<ClasePanelPago> c;
    return c;
}
}  // namespace

void PanelesPago::registra(ClasePanelPago clase) {
    clasesPanel().push_back(std::move(clase));
}

std::vector<ClasePanelPago> PanelesPago::todas() {
    std::vector<ClasePanelPago> c = clasesPanel();
    std::stable_sort(c.begin(), c.end(),
                     [](const ClasePanelPago &a, const ClasePanelPago &b) { return a.orden < b.orden; });
    return c;
}

}  // namespace qv::payments
