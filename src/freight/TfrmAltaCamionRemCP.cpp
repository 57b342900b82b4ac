/*
 * Captures one truck or trailer for the carta porte in a dialog that serves both kinds, showing or
 * hiding fields by the record type. The first show runs FormShow, which selects the type, proposes
 * a number and, when an id came in, loads that record over the proposal. Saving takes the number
 * and writes the record inside guardaConNumero, then closes the window. Closing hands type and id
 * to the parent window when the caller key is the waybill's. The combos hold texts, and parallel
 * lists filled along with them hold the ids, matched by position.
 */
#include "freight/TfrmAltaCamionRemCP.h"

#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "pickers/ReceptorCartaPorte.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaCamionRemCP.h"

#include <QCloseEvent>

TfrmAltaCamionRemCP *frmAltaCamionRemCP = nullptr;

// FormShow reads these values, so the opener has to give them before the window is first shown.
QV_REGISTRA_VENTANA(TfrmAltaCamionRemCP, frmAltaCamionRemCP, QV_MODO(Origen), QV_MODO(TipoRegistro), QV_MODO(IDCamion))

namespace {
// Gives the id at the combo's row in its parallel list, or 0 when no row is chosen. With row 2
// chosen and the ids 5, 9, 14 the result is 14.
int idEnCamion(const QComboBox *c, const qv::ui::Lista &ids) {
    return c->currentIndex() >= 0 ? ids.item(c->currentIndex()).toInt() : 0;
}
// The lists keep ids as text, so the number is turned into text before it is sought.
void eligeIdCamion(QComboBox *c, const qv::ui::Lista &ids, int id) {
    c->setCurrentIndex(ids.indexOf(QString::number(id)));
}
// Trucks and trailers are numbered apart, each over the whole database.
const QString kTablaCamiones = QStringLiteral("camiones remolques cp");
const QString kColumnaNumCamion = QStringLiteral("numcamion");
// The type is the whole scope, so truck 7 and trailer 7 can exist side by side.
qv::db::Numbering::Scope ambitoCamion(const QString &tipoRegistro) {
    return {{QStringLiteral("tiporegistro"), tipoRegistro}};
}
}  // namespace

TfrmAltaCamionRemCP::TfrmAltaCamionRemCP(QWidget *parent)
    : QWidget(parent, Qt::Dialog), ui(std::make_unique<Ui::TfrmAltaCamionRemCP>()) {
    ui->setupUi(this);
    // Closing destroys the window, so what goes back to the opener has to leave in FormClose,
    // during the close event.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *u = ui.get();
    u->cbxTipoRegistro->addItems({QStringLiteral("Camión"), QStringLiteral("Remolque")});
    qv::ui::Lista permiso(u->cbxTipoPermSCT), config(u->cbxConfigAuto), remolque(u->cbxRemolque);
    // Each call fills a combo and its id list together. Their rows must stay in step, because the
    // ids are later read at the combo's index.
    func->LlenaCatTipoPermiso(permiso, cbxCvePermiso, cbxNomPermiso, cbxIDPermiso, cbxNumPermSCT);
    func->LlenaCatConfigAutotransporte(config, cbxCveConfigAuto, cbxNomConfigAuto, cbxIDConfigAuto, cbxPlacaVM,
                                       cbxAnioModelo);
    func->LlenaCatSubTipoRem(remolque, cbxCveRemolque, cbxNomRemolque, cbxIDRemolque, cbxPlacaRem);
    for (QComboBox *c : {u->cbxTipoPermSCT, u->cbxConfigAuto, u->cbxRemolque}) c->setCurrentIndex(c->count() ? 0 : -1);
    // Qt emits activated for a choice made by the user and not for setCurrentIndex, which is why
    // FormShow calls the handler itself.
    connect(u->cbxTipoRegistro, &QComboBox::activated, this, [this] { cbxTipoRegistroChange(); });
    connect(u->btnGuardar, &QPushButton::clicked, this, [this] { btnGuardarClick(); });
    connect(u->btnLimpiar, &QPushButton::clicked, this, [this] { btnLimpiarClick(); });
    connect(u->btnSalida, &QPushButton::clicked, this, &QWidget::close);
    // Enter goes on to the next field shown.
    const QList<QWidget *> orden{
        u->cbxTipoPermSCT, u->edtNumPermSCT, u->cbxConfigAuto,     u->cbxRemolque,         u->edtMarca,
        u->edtPlaca,       u->edtAnio,       u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv, u->btnGuardar};
    // Hidden fields are skipped at the moment Enter is pressed, so one chain serves both kinds: on
    // a trailer, Enter in the year passes over the two insurer fields and lands on the save
    // button. The list is captured by copy because it is gone once the constructor ends.
    for (int i = 0; i + 1 < orden.size(); ++i)
        qv::ui::onEnter(orden[i], [orden, i] {
            for (int j = i + 1; j < orden.size(); ++j)
                if (!orden[j]->isHidden()) return orden[j]->setFocus();
        });
    qv::ui::enterClicks(u->btnGuardar);
}

TfrmAltaCamionRemCP::~TfrmAltaCamionRemCP() {
    // The global is cleared only while it points at this window, so destroying an older one does
    // not lose a newer one.
    if (frmAltaCamionRemCP == this) frmAltaCamionRemCP = nullptr;
}

void TfrmAltaCamionRemCP::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the window is shown again, and a second FormShow would
    // overwrite what the user has typed.
    if (mostrado_) return;
    mostrado_ = true;
    FormShow();
}

void TfrmAltaCamionRemCP::FormShow() {
    auto *u = ui.get();
    u->cbxTipoRegistro->setCurrentIndex(u->cbxTipoRegistro->findText(TipoRegistro.trimmed()));
    // This comes before the load because it replaces the number and the set of visible fields; the
    // stored record then puts its own number over the proposal.
    cbxTipoRegistroChange();
    if (IDCamion > 0) CargarCamionRemolque();
    (u->cbxTipoPermSCT->isHidden() ? u->cbxRemolque : u->cbxTipoPermSCT)->setFocus();
}

// Trucks and trailers are numbered apart; a trailer has no permit,
// configuration or insurer.
void TfrmAltaCamionRemCP::cbxTipoRegistroChange() {
    auto *u = ui.get();
    TipoRegistro = u->cbxTipoRegistro->currentText();
    // The number depends on the type, so switching from truck to trailer replaces the one in the
    // field, even one typed by hand.
    NumCamion =
        int(qv::db::Numbering::shown(func->Conexion(), kTablaCamiones, kColumnaNumCamion, ambitoCamion(TipoRegistro)));
    u->edtNumCamion->setText(QString::number(NumCamion));
    // Anything but "Remolque" is laid out as a truck.
    const bool remolque = TipoRegistro == QLatin1String("Remolque");
    for (QWidget *w :
         {static_cast<QWidget *>(u->lblcbxConfigAuto), static_cast<QWidget *>(u->cbxConfigAuto),
          static_cast<QWidget *>(u->lblcbxTipoPermSCT), static_cast<QWidget *>(u->cbxTipoPermSCT),
          static_cast<QWidget *>(u->lbledtNumPermSCT), static_cast<QWidget *>(u->edtNumPermSCT),
          static_cast<QWidget *>(u->lbledtNomAsegRespCiv), static_cast<QWidget *>(u->edtNomAsegRespCiv),
          static_cast<QWidget *>(u->lbledtNumPolizaRespCiv), static_cast<QWidget *>(u->edtNumPolizaRespCiv)})
        w->setVisible(!remolque);
    u->lblcbxRemolque->setVisible(remolque);
    u->cbxRemolque->setVisible(remolque);
}

void TfrmAltaCamionRemCP::CargarCamionRemolque() {
    auto *u = ui.get();
    qv::db::Query &q = qry->CamionRemporID;
    // The query belongs to the shared qry object, so it is closed before the new id is bound and
    // again on both ways out.
    q.close();
    q.bind(QStringLiteral("pIDCamion"), IDCamion);
    q.open();
    if (q.isEmpty()) return q.close();
    const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
    const auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
    NumCamion = n("numcamion");
    // The driver has no field in this form; the member carries it through to the save.
    IDChofer = n("idchofer");
    u->edtNumCamion->setText(QString::number(NumCamion));
    u->edtMarca->setText(t("marca"));
    u->edtPlaca->setText(t("placa"));
    u->edtAnio->setText(t("anio"));
    // The stored type, not the combo, decides which fields are filled.
    if (t("tiporegistro") == QStringLiteral("Camión")) {
        eligeIdCamion(u->cbxTipoPermSCT, cbxIDPermiso, n("idcatcptipopermiso"));
        u->edtNumPermSCT->setText(t("numpermiso"));
        eligeIdCamion(u->cbxConfigAuto, cbxIDConfigAuto, n("idcatcpconfigauto"));
        u->edtNomAsegRespCiv->setText(t("nomaseguradora"));
        u->edtNumPolizaRespCiv->setText(t("numpoliza"));
    } else {
        eligeIdCamion(u->cbxRemolque, cbxIDRemolque, n("idcatcpsubtiporem"));
    }
    q.close();
}

void TfrmAltaCamionRemCP::btnGuardarClick() {
    auto *u = ui.get();
    if (u->edtNumCamion->text().trimmed().isEmpty()) {
        NumCamion = 0;
        qv::ui::message(QStringLiteral("Debe estar capturado el número de camión o remolque"), qv::ui::Icon::Warning);
        u->edtNumCamion->setFocus();
        return;
    }
    // A number or a year that is not a whole number is told and nothing is saved.
    int anio = 0;
    if (!qv::ui::enteroDe(u->edtNumCamion, NumCamion) || !qv::ui::enteroDe(u->edtAnio, anio)) return;
    // The number shown is kept unless someone took it meanwhile.
    const qint64 mostrado = NumCamion;
    // guardaConNumero changes this copy to the number really stored, while mostrado keeps the one
    // captured for the notice. If 12 was shown and has been taken meanwhile, numero may come back
    // as 13 and the two differ.
    qint64 numero = NumCamion;
    const int r = qv::data::guardaConNumero(
        kTablaCamiones, kColumnaNumCamion, ambitoCamion(TipoRegistro), numero, [&](qint64 n) {
            // The number written has to be the n received here and not NumCamion, since by now the
            // counter may have moved past the one shown.
            return func->AltaCamionRemCP(
                TipoRegistro, int(n), u->edtMarca->text().trimmed(), u->edtPlaca->text().trimmed(), anio,
                idEnCamion(u->cbxTipoPermSCT, cbxIDPermiso), u->edtNumPermSCT->text().trimmed(),
                idEnCamion(u->cbxConfigAuto, cbxIDConfigAuto), u->edtNomAsegRespCiv->text().trimmed(),
                u->edtNumPolizaRespCiv->text().trimmed(), idEnCamion(u->cbxRemolque, cbxIDRemolque), IDChofer);
        });
    if (r <= 0) {
        // The message waits until guardaConNumero has returned, so no dialog holds the unit of
        // work open. The form stays as typed for another try.
        qv::ui::message(func->MensajeError, qv::ui::Icon::Error);
        return;
    }
    // Set before close(), because FormClose reads it to hand the record over.
    IDCamion = r;
    NumCamion = int(numero);
    const bool remolque = TipoRegistro == QLatin1String("Remolque");
    if (const QString aviso = qv::db::Numbering::takenNotice(
            mostrado, numero, remolque ? QStringLiteral("el remolque") : QStringLiteral("el camión"));
        !aviso.isEmpty())
        qv::ui::message(aviso);
    close();
}

void TfrmAltaCamionRemCP::btnLimpiarClick() {
    auto *u = ui.get();
    cbxTipoRegistroChange();
    // For an empty combo count() - 1 is -1, which means no row.
    for (QComboBox *c : {u->cbxTipoPermSCT, u->cbxConfigAuto, u->cbxRemolque}) c->setCurrentIndex(c->count() - 1);
    for (QLineEdit *e :
         {u->edtNumPermSCT, u->edtMarca, u->edtPlaca, u->edtAnio, u->edtNomAsegRespCiv, u->edtNumPolizaRespCiv})
        e->clear();
}

void TfrmAltaCamionRemCP::closeEvent(QCloseEvent *event) {
    FormClose();
    QWidget::closeEvent(event);
}

// The record saved or shown goes back to the waybill; nothing when none.
void TfrmAltaCamionRemCP::FormClose() {
    // The flag keeps a second close event from delivering the record twice.
    if (entregado_ || Origen.trimmed() != QLatin1String("Alta Guia V33")) return;
    entregado_ = true;
    // The opener is found as the Qt parent. One that is not a ReceptorCamionRemCP receives nothing
    // but is still shown again.
    auto *r = dynamic_cast<ReceptorCamionRemCP *>(parentWidget());
    if (r && IDCamion > 0) r->RecibeCamionRemCP({Origen.trimmed(), TipoRegistro, IDCamion});
    if (parentWidget()) parentWidget()->show();
}
