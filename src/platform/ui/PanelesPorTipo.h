#pragma once

// The panels of a document window whose kinds are panels (a payment's kinds
// of operation, a deposit's kinds of collection): each panel's library
// registers how the window builds it, its place in the save's order and the
// kind names that show it; the window builds every registered panel once, in
// that order, shows the one of the kind chosen, asks the panels in turn to
// check themselves and gathers what each hands to the save.  The window never
// names a panel, so a new kind adds its panel without touching it.
//
// `Panel` is the window's panel interface; `Args` what the window hands to
// each panel as it is built.
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace qv::ui {

template <class Panel, class... Args>
class PanelesPorTipo {
public:
    // One kind of the table.
    struct Clase {
        int orden = 0;      // its place in the save's order
        QStringList tipos;  // the kind names whose choice shows its panel
        std::function<Panel *(Args...)> crea;
    };

    // From a static initializer of the panel's library; kinds of one order
    // keep the order they registered in.
    static bool registra(Clase clase) {
        std::vector<Clase> &r = registro();
        r.insert(std::upper_bound(r.begin(), r.end(), clase.orden,
                                  [](int orden, const Clase &c) { return orden < c.orden; }),
                 std::move(clase));
        return true;
    }
    // Every registered kind, in the save's order.
    static const std::vector<Clase> &clases() { return registro(); }

    // Builds every registered kind's panel, in the save's order.
    void construye(Args... args) {
        for (const Clase &c : clases()) agrega(c.tipos, c.crea(args...));
    }
    // Hosts one panel, after those already hosted.
    void agrega(QStringList tipos, Panel *panel) {
        paneles_.push_back(panel);
        tipos_.push_back(std::move(tipos));
    }

    // The panels, in the save's order.
    const std::vector<Panel *> &todos() const { return paneles_; }
    auto begin() const { return paneles_.begin(); }
    auto end() const { return paneles_.end(); }
    std::size_t size() const { return paneles_.size(); }

    // The panel a kind name shows; null for a kind without one.
    Panel *deTipo(const QString &tipo) const {
        for (std::size_t i = 0; i < paneles_.size(); ++i)
            if (tipos_[i].contains(tipo)) return paneles_[i];
        return nullptr;
    }
    // The kind names that show a panel.
    QStringList tiposDe(const Panel *panel) const {
        for (std::size_t i = 0; i < paneles_.size(); ++i)
            if (paneles_[i] == panel) return tipos_[i];
        return {};
    }

    // How the window shows one panel and hides the others (null: none
    // shown); set before the first `muestra`.
    std::function<void(Panel *)> presenta;
    // Shows the panel of a kind (none when the kind has no panel) and
    // returns it.
    Panel *muestra(const QString &tipo) {
        actual_ = deTipo(tipo);
        if (presenta) presenta(actual_);
        return actual_;
    }
    void oculta() {
        actual_ = nullptr;
        if (presenta) presenta(nullptr);
    }
    // The panel shown; null when none is.
    Panel *actual() const { return actual_; }

    // The panels `participa` admits, in the save's order.
    template <class Participa>
    std::vector<Panel *> que(Participa &&participa) const {
        std::vector<Panel *> r;
        for (Panel *p : paneles_)
            if (participa(*p)) r.push_back(p);
        return r;
    }
    // Each panel's check, in the save's order, before anything is written:
    // false at the first refusal (that panel has told the user why and holds
    // the focus); the later panels are not asked.
    template <class Valida>
    static bool aceptan(const std::vector<Panel *> &paneles, Valida &&valida) {
        for (Panel *p : paneles)
            if (!valida(*p)) return false;
        return true;
    }
    template <class Valida>
    bool aceptan(Valida &&valida) const {
        return aceptan(paneles_, std::forward<Valida>(valida));
    }
    // What each panel hands to the save, in the save's order.
    template <class Dato>
    auto recoge(Dato &&dato) const {
        std::vector<std::decay_t<std::invoke_result_t<Dato &, Panel &>>> r;
        for (Panel *p : paneles_) r.push_back(dato(*p));
        return r;
    }

private:
    static std::vector<Clase> &registro() {
        static std::vector<Clase> r;
        return r;
    }

    std::vector<Panel *> paneles_;
    std::vector<QStringList> tipos_;
    Panel *actual_ = nullptr;
};

}  // namespace qv::ui
