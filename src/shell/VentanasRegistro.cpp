#include "shell/VentanasRegistro.h"

#include "data/TdbmAdministrativo.h"
#include "platform/sheet/AnchoDeEncabezados.h"
#include "platform/ui/AnchoDeTexto.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TeclaEscape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLocale>
#include <QPointer>
#include <map>
#include <stdexcept>

namespace qv::shell {

namespace {

std::map<QString, ClaseVentana> &registro() {
    static std::map<QString, ClaseVentana> r;
    return r;
}

const CampoModo *campoDe(const ClaseVentana &c, const QString &nombre) {
    for (const CampoModo &m : c.campos)
        if (m.nombre == nombre) return &m;
    return nullptr;
}

// Shows the menu again once the window has closed and frees the window; the
// window's own close handler has run by then.
class AlCerrar : public QObject {
public:
    AlCerrar(QWidget *ventana, QWidget *menu) : QObject(ventana), menu_(menu) {}

protected:
    bool eventFilter(QObject *obj, QEvent *e) override {
        if (e->type() == QEvent::Close && e->isAccepted()) {
            QPointer<QWidget> w = static_cast<QWidget *>(obj);
            QPointer<QWidget> menu = menu_;
            // After the close event is done with: a handler that refused the
            // close (pending data) leaves the window open.
            QMetaObject::invokeMethod(
                qApp,
                [w, menu] {
                    if (w && w->isVisible()) return;
                    if (menu) menu->show();
                    if (w) w->deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> menu_;
};

}  // namespace

void VentanasRegistro::registra(ClaseVentana clase) {
    const QString nombre = clase.clase;
    // Every window opened by class, as a module or as a dialog, shows its
    // amounts, sampled fields, choices and grid headings whole whatever the font.
    clase.crea = [crea = std::move(clase.crea)](QWidget *duenio) {
        QWidget *w = crea(duenio);
        qv::ui::anchoDeImportes(w);
        qv::ui::anchoDeTextos(w);
        qv::ui::anchoDeListas(w);
        qv::ui::anchoDeEtiquetas(w);
        qv::ui::escapeSale(w);
        qv::sheet::anchoDeEncabezados(w);
        return w;
    };
    registro()[nombre] = std::move(clase);
}

void VentanasRegistro::retira(const QString &clase) {
    registro().erase(clase);
}

const ClaseVentana *VentanasRegistro::busca(const QString &clase) {
    auto it = registro().find(clase);
    return it == registro().end() ? nullptr : &it->second;
}

QStringList VentanasRegistro::clases() {
    QStringList r;
    for (const auto &[nombre, c] : registro()) r << nombre;
    return r;
}

QString VentanasRegistro::titulo(const QString &razonSocial, const QString &titulo) {
    return QLocale(QLocale::Spanish, QLocale::Mexico).toUpper(razonSocial) + titulo;
}

QWidget *VentanasRegistro::abre(const QString &clase, QWidget *menu, const QString &titulo, const QVariantMap &modos,
                                const std::function<void(QWidget *)> &prepara) {
    const ClaseVentana *c = busca(clase);
    if (!c) throw std::logic_error("ventana no registrada: " + clase.toStdString());
    for (auto it = modos.begin(); it != modos.end(); ++it)
        if (!campoDe(*c, it.key()))
            throw std::logic_error("campo de modo desconocido: " + clase.toStdString() + "." + it.key().toStdString());
    QWidget *w = c->crea(menu);
    w->setWindowFlag(Qt::Window, true);
    // A window opened as a module takes its owner's place (the menu, or the
    // window that hides until it closes): the owner holds it, but it is no
    // one's dialog, so it never blocks the program as a modal window, whatever
    // its constructor makes of having an owner.
    w->setWindowModality(Qt::NonModal);
    for (auto it = modos.begin(); it != modos.end(); ++it) campoDe(*c, it.key())->escribe(w, it.value());
    if (!titulo.isNull()) {
        const QString razon = dbmAdministrativo ? dbmAdministrativo->RazonSocial : QString();
        w->setWindowTitle(VentanasRegistro::titulo(razon, titulo));
    }
    if (prepara) prepara(w);
    w->installEventFilter(new AlCerrar(w, menu));
    if (menu) menu->hide();
    w->show();
    return w;
}

QWidget *VentanasRegistro::abreDialogo(QWidget *duenio, const QString &clase, const QVariantMap &campos,
                                       const QString &titulo) {
    const ClaseVentana *c = busca(clase);
    if (!c) {
        qv::ui::message(QStringLiteral("Esta opción no está disponible en esta instalación"));
        return nullptr;
    }
    QWidget *w = c->crea(duenio);
    for (const CampoModo &campo : c->campos)
        if (campos.contains(campo.nombre)) campo.escribe(w, campos.value(campo.nombre));
    if (!titulo.isEmpty()) w->setWindowTitle(titulo);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

QVariant VentanasRegistro::modo(const QWidget *ventana, const QString &clase, const QString &campo) {
    const ClaseVentana *c = busca(clase);
    const CampoModo *m = c ? campoDe(*c, campo) : nullptr;
    return m && ventana ? m->lee(ventana) : QVariant();
}

}  // namespace qv::shell
