#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <vector>

namespace qv::shell {

// One public mode field of a module window: how the opener writes it and how
// a caller (or a test) reads it back.
struct CampoModo {
    QString nombre;
    std::function<void(QWidget *, const QVariant &)> escribe;
    std::function<QVariant(const QWidget *)> lee;
};

// What the opener needs of a module window class.
struct ClaseVentana {
    QString clase;                                 // "TfrmAltaCerrarMeses"
    std::function<QWidget *(QWidget *duenio)> crea; // new instance, stored in the global reference
    std::vector<CampoModo> campos;                 // the mode fields the opener may write
};

// The module windows the menu can open.  Each window's source registers its
// class (QV_REGISTRA_VENTANA); the menu opens a class by name and never
// includes a window's header, so a window becomes reachable from the menu by
// registering, without touching the menu.
class VentanasRegistro {
public:
    static void registra(ClaseVentana clase);
    // Takes a class out of the registry (tests that stand in for windows).
    static void retira(const QString &clase);
    static const ClaseVentana *busca(const QString &clase);
    static bool registrada(const QString &clase) { return busca(clase) != nullptr; }
    static QStringList clases();

    // The opening sequence: a new instance owned by `menu` (stored in the
    // window's global reference), the mode fields written, the caption set to
    // the company's legal name upper-cased followed by `titulo`, the menu
    // hidden and the window shown modeless.  On close the window is freed and
    // the menu shown again.  An unknown class or mode field raises
    // std::logic_error (a programming fault, not a user's).  A null `titulo`
    // leaves the caption to the window.  `prepara`, when given, runs after the
    // mode fields and caption are written and before the window is shown
    // (heading labels, list selections).
    static QWidget *abre(const QString &clase, QWidget *menu, const QString &titulo,
                         const QVariantMap &modos = {},
                         const std::function<void(QWidget *)> &prepara = {});

    // A dialog of another module opened over `duenio` by its registered
    // class, application-modal and not waited for: the fields of `campos`
    // the class declares are written (a caller may name fields the dialog
    // does not have yet), `titulo` when not empty becomes the caption, and
    // the dialog hands its result back through the caller's receivers.  A
    // class not built into this installation is told to the user ("Esta
    // opción no está disponible en esta instalación") and gives nullptr.
    static QWidget *abreDialogo(QWidget *duenio, const QString &clase, const QVariantMap &campos,
                                const QString &titulo = {});

    // A mode field of an open window, as the opener wrote it (invalid when
    // the class has no such field).
    static QVariant modo(const QWidget *ventana, const QString &clase, const QString &campo);

    // The caption rule alone.
    static QString titulo(const QString &razonSocial, const QString &titulo);
};

// `Ventana` names the window when the field is declared in one of its bases
// (a block of its state); by default the field's own class is the window.
template <class Ventana = void, class C, class T>
CampoModo campoModo(const char *nombre, T C::*miembro) {
    using V = std::conditional_t<std::is_void_v<Ventana>, C, Ventana>;
    static_assert(std::is_base_of_v<C, V>);
    return CampoModo{
        QString::fromLatin1(nombre),
        [miembro](QWidget *w, const QVariant &v) { static_cast<V *>(w)->*miembro = v.value<T>(); },
        [miembro](const QWidget *w) { return QVariant::fromValue(static_cast<const V *>(w)->*miembro); }};
}

} // namespace qv::shell

// In a window's .cpp, at namespace scope:
//   QV_REGISTRA_VENTANA(TfrmAltaCerrarMeses, frmAltaCerrarMeses)
//   QV_REGISTRA_VENTANA(TfrmAltaFacElecV33, frmAltaFacElecV33, QV_MODO(VersionCFDI), QV_MODO(ModoConsulta))
// The library holding windows is linked whole into the program and its tests,
// so these registrations run even though nothing else names the object file.
#define QV_MODO(campo) qv::shell::campoModo<ClaseRegistrada>(#campo, &ClaseRegistrada::campo)
#define QV_REGISTRA_VENTANA(Clase, referencia, ...)                                                      \
    namespace {                                                                                         \
    [[maybe_unused]] const bool qvVentanaRegistrada_##Clase = [] {                                      \
        using ClaseRegistrada [[maybe_unused]] = Clase;                                                 \
        qv::shell::VentanasRegistro::registra(qv::shell::ClaseVentana{                                  \
            QStringLiteral(#Clase),                                                                     \
            [](QWidget *duenio) -> QWidget * {                                                          \
                auto *nueva = new Clase(duenio);                                                        \
                referencia = nueva;                                                                     \
                QObject::connect(nueva, &QObject::destroyed, [nueva] {                                  \
                    if (referencia == nueva) referencia = nullptr;                                      \
                });                                                                                     \
                return nueva;                                                                           \
            },                                                                                          \
            {__VA_ARGS__}});                                                                            \
        return true;                                                                                    \
    }();                                                                                                \
    }
