#include "treasury/depositos/PanelCobranza.h"

#include <algorithm>

namespace qv::depositos {
namespace {

std::vector<PanelRegistrado> &registro() {
    static std::vector<PanelRegistrado> r;
    return r;
}

}  // namespace

bool registraPanel(PanelRegistrado panel) {
    auto &r = registro();
    r.insert(
        std::upper_bound(r.begin(), r.end(), panel.orden, [](int o, const PanelRegistrado &p) { return o < p.orden; }),
        std::move(panel));
    return true;
}

const std::vector<PanelRegistrado> &panelesRegistrados() {
    return registro();
}

}  // namespace qv::depositos
