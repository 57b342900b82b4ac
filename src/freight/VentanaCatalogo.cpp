/*
 * Wires a catalogue window's buttons to virtual handlers, fills the window on first show, and
 * prints or exports its list. montaCatalogo has to run first: it creates the list the reports read
 * and keeps the save button that the caption change and the delete button depend on. A successful
 * delete goes back through btnLimpiarClick and FormShow, so both serve the first fill and later
 * refreshes alike.
 */
#include "freight/VentanaCatalogo.h"

#include "data/TdbmAdministrativo.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"

#include <QBoxLayout>
#include <QDate>
#include <QPushButton>
#include <QTableView>
#include <QShortcut>

namespace qv::freight {

VentanaCatalogo::VentanaCatalogo(QWidget *parent) : QWidget(parent, Qt::Dialog) {
    // Closing destroys the window, so it must be created with new, and no pointer to it may be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void VentanaCatalogo::montaCatalogo(QTableView *vista, const QList<ListaCatalogo::Columna> &columnas,
                                    QPushButton *guardar, QPushButton *limpiar, QPushButton *salir) {
    // Without a view lista_ stays null, so lista(), the reports and the export must not be used in
    // such a window.
    if (vista) lista_ = std::make_unique<ListaCatalogo>(vista, columnas);
    guardar_ = guardar;
    connect(guardar, &QPushButton::clicked, this, qv::ui::conCapturaNumerica(this, [this] { btnGuardarClick(); }));
    connect(limpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    if (salir) connect(salir, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    qv::ui::enterClicks(guardar);
}

namespace {
std::unique_ptr<ReporteRejilla> reporteDe(ListaCatalogo &lista, const QString &titulo) {
    auto r = std::make_unique<ReporteRejilla>(
        *lista.vista(), 0,
        QStringList{ReporteRejilla::lineaFechaImpresion(QDate::currentDate()),
                    dbmAdministrativo->RazonSocial.toUpper(), titulo});
    ModeloRejilla *m = lista.modelo();
    // The header texts come from the model through a raw pointer, so the report must not outlive
    // the list.
    r->encabezado = [m](int col) { return m->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString(); };
    // Every printed cell framed.
    r->bordes = [](int, int) { return 15; };
    return r;
}
}  // namespace

void VentanaCatalogo::vistaPrevia(const QString &titulo) {
    ReporteRejilla::conAviso([&] { reporteDe(*lista_, titulo)->vistaPrevia(this); });
}

void VentanaCatalogo::imprime(const QString &titulo) {
    ReporteRejilla::conAviso([&] { reporteDe(*lista_, titulo)->imprime(this); });
}

void VentanaCatalogo::enviaExcel(const QString &titulo, const QSet<int> &importes) {
    const QString archivo = ReporteRejilla::archivoParaGuardar(this, titulo + QStringLiteral(".xlsx"),
                                                               QStringLiteral("Libro de Excel (*.xlsx)"),
                                                               QStringLiteral("xlsx"));
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*lista_->vista(), archivo, importes); });
}

void VentanaCatalogo::modoModificar(bool modificar) {
    if (guardar_) guardar_->setText(modificar ? QStringLiteral("&Modificar") : QStringLiteral("&Guardar"));
    if (eliminar_) eliminar_->setVisible(modificar);
}

void VentanaCatalogo::ofreceEliminar(Tfunc::CatalogoFletes catalogo, std::function<int()> id, const QString &pregunta,
                                     const QString &hecho) {
    // A second call changes nothing: the first catalogue, id function and texts stay in force.
    if (!guardar_ || eliminar_) return;
    eliminar_ = new QPushButton(QStringLiteral("&Eliminar"), guardar_->parentWidget());
    eliminar_->setObjectName(QStringLiteral("btnEliminar"));
    if (auto *caja = qobject_cast<QBoxLayout *>(guardar_->parentWidget()->layout()))
        caja->insertWidget(caja->indexOf(guardar_) + 1, eliminar_);
    else if (QLayout *l = guardar_->parentWidget()->layout())
        l->addWidget(eliminar_);
    eliminar_->setVisible(false);
    qv::ui::enterClicks(eliminar_);
    // The captures are copies because the click comes after this call has returned; id() runs at
    // each click, so it gives the record shown then.
    connect(eliminar_, &QPushButton::clicked, this, [this, catalogo, id, pregunta, hecho] {
        const int registro = id();
        if (registro <= 0) return;
        if (qv::ui::confirmYesNoCancel(pregunta) != qv::ui::Answer::Yes) return;
        // A result of zero or less counts as failure: the message is shown and the capture stays
        // as it was.
        if (func->EliminarCatalogoFletes(catalogo, registro) <= 0) {
            qv::ui::message(func->MensajeError);
            return;
        }
        qv::ui::message(hecho);
        btnLimpiarClick();
        FormShow();
    });
}

void VentanaCatalogo::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (mostrado_) return;
    // Set before FormShow, so a show event raised while it runs, or a later one after hiding, does
    // not fill the window again.
    mostrado_ = true;
    FormShow();
}

void VentanaCatalogo::callaCampos() {
    // The search covers nested children too, and nothing here unblocks them, so this belongs only
    // in destruction.
    for (QWidget *w : findChildren<QWidget *>()) w->blockSignals(true);
}

}  // namespace qv::freight
