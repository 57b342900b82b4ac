/*
 * Captures the meter readings of one unit as numbered settlements, each starting from the reading
 * the one before it ended with. Finding a unit, by number or from another window, leads through
 * RecibeUnidad to siguienteLiquidacion, which proposes a number, and on to edtNumLiquidacionExit,
 * which loads that settlement or prepares a new one. IDLiquidacion tells the two apart: 0 while
 * new, positive once a stored one is loaded. TipoUnidad must be set before FormShow, which derives
 * from it the sales account that the save needs.
 */
#include "freight/TfrmAltaLiqCamiones.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "freight/LecturaLiquidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaLiqCamiones.h"

#include <QTimer>

TfrmAltaLiqCamiones *frmAltaLiqCamiones = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaLiqCamiones, frmAltaLiqCamiones, QV_MODO(TipoUnidad))

TfrmAltaLiqCamiones::TfrmAltaLiqCamiones(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaLiqCamiones>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    // Salir asks before leaving a typed reading behind: it does not close at once.
    montaCatalogo(nullptr, {}, u->btnGuardar, u->btnLimpiar, nullptr);
    connect(u->btnSalir, &QPushButton::clicked, this, [this] { btnSalirClick(); });
    connect(u->btnAltaCamiones, &QPushButton::clicked, this, [this] { btnAltaCamionesClick(); });
    connect(u->btnBuscarCamiones, &QPushButton::clicked, this, [this] { btnBuscarCamionesClick(); });
    u->dtpFecha->setDate(QDate::currentDate());
    // Qt emits editingFinished on Enter and again when the focus leaves, so numeroPorBuscar is
    // asked first, with the last number searched, to avoid repeating the lookup.
    connect(u->edtNumCamion, &QLineEdit::editingFinished, this, [this] {
        if (qv::freight::numeroPorBuscar(ui->edtNumCamion, numeroBuscado_)) edtNumCamionExit();
    });
    connect(u->edtNumLiquidacion, &QLineEdit::editingFinished, this, [this] {
        if (qv::freight::numeroPorBuscar(ui->edtNumLiquidacion, liquidacionBuscada_)) edtNumLiquidacionExit();
    });
    using qv::ui::onEnter;
    onEnter(u->edtNumCamion, [this, u] {
        if (qv::freight::numeroPorBuscar(u->edtNumCamion, numeroBuscado_)) edtNumCamionExit();
        u->edtLecFin->setFocus();
    });
    onEnter(u->edtNumLiquidacion, [this, u] {
        // Enter here looks the settlement up every time, even if the number did not change. The
        // text is noted first so that the editingFinished of the same key press finds it already
        // searched.
        liquidacionBuscada_ = u->edtNumLiquidacion->text().trimmed();
        edtNumLiquidacionExit();
        // The lookup may have just locked the final reading for this user, in which case the focus
        // stays put.
        if (!u->edtLecFin->isReadOnly()) u->edtLecFin->setFocus();
    });
    onEnter(u->edtLecIni, [u] { u->edtLecFin->setFocus(); });
    onEnter(u->edtLecFin, [u] { u->dtpFecha->setFocus(); });
    onEnter(u->dtpFecha, [u] { u->btnGuardar->setFocus(); });
    qv::ui::anchoDeImportes(this);
}

TfrmAltaLiqCamiones::~TfrmAltaLiqCamiones() {
    callaCampos();
    // Cleared only if it still points to this window, so destroying an old one does not lose a
    // newer one.
    if (frmAltaLiqCamiones == this) frmAltaLiqCamiones = nullptr;
}

void TfrmAltaLiqCamiones::FormShow() {
    auto *u = ui.get();
    if (TipoUnidad.trimmed().isEmpty()) {
        qv::ui::message(QStringLiteral("No se indica el tipo de lectura"), qv::ui::Icon::Warning);
        // The close waits for the next turn of the event loop, so the window is not closed from
        // inside its own showing.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The type is compared exactly, capitals included. Any other text takes the last branch: its
    // own name as the label and the "Carburación" account.
    const bool repartidor = TipoUnidad == QLatin1String("Camion Repartidor");
    const bool plataforma = TipoUnidad == QLatin1String("Plataformas");
    u->lbledtNumCamion->setText(repartidor   ? QStringLiteral("Camión Rep. No.")
                                : plataforma ? QStringLiteral("Plataforma No.")
                                             : TipoUnidad + QStringLiteral(" No."));
    const int ventas = func->IDCuentaPorNomFijo(QStringLiteral("VENTAS"));
    IDCuentaVentas = func->IDSubCuentaPorNomFijo(ventas, repartidor   ? QStringLiteral("Gas Licuado")
                                                         : plataforma ? QStringLiteral("Plataforma")
                                                                      : QStringLiteral("Carburación"));
    IDProducto = func->IDProductoPorNombre(QStringLiteral("Bienes"), QStringLiteral("Proveedor"),
                                           QStringLiteral("Gas Licuado"), 0);
    u->edtNumCamion->setFocus();
}

// Searches the unit by number within the company, the branch and the window's type, so a number
// that belongs to another type is not found here. Text that enteroDe refuses leaves the current
// unit in place.
void TfrmAltaLiqCamiones::edtNumCamionExit() {
    auto *u = ui.get();
    int numero = 0;
    if (!qv::ui::enteroDe(u->edtNumCamion, numero)) return;
    qv::db::Query &q = qry->CamionesporNum;
    q.close();
    q.bind(QStringLiteral("pIDEmpresa"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("pIDSucursal"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("pNumCamion"), numero);
    q.bind(QStringLiteral("pTipoCamion"), TipoUnidad);
    q.open();
    // The row is copied before the query closes, since RecibeUnidad starts other lookups.
    const UnidadDevuelta d = unidadDeFila(q);
    q.close();
    RecibeUnidad(d);
    // RecibeUnidad has already written the values of an empty unit over the fields. If 45 is not
    // found, 45 is put back for the clerk to correct, the driver is cleared and the settlement
    // shows 0. IDCamion is left without a unit, which the save refuses.
    if (d.idCamion <= 0) {
        u->edtNumCamion->setText(QString::number(numero));
        u->edtChofer->clear();
        u->edtNumLiquidacion->setText(QStringLiteral("0"));
    }
}

// The unit chosen here, in the unit window or in a search: its next
// settlement proposed.
void TfrmAltaLiqCamiones::RecibeUnidad(const UnidadDevuelta &d) {
    auto *u = ui.get();
    IDCamion = d.idCamion;
    LimiteCarga = d.limiteCarga;
    LecturaInicialCamion = d.lecturaInicial;
    IDChofer = d.idChofer;
    u->edtNumCamion->setText(QString::number(d.numCamion));
    // Noted as already searched, so leaving the field does not look the same unit up again.
    numeroBuscado_ = u->edtNumCamion->text();
    u->edtChofer->setText(QString::number(d.numChofer) + QStringLiteral("  ") + d.nomChofer);
    siguienteLiquidacion();
    u->edtLecFin->setFocus();
}

// The number the unit's next settlement would take now.  A settlement stands
// on the one before it (its initial reading), so one whose number another
// clerk took meanwhile is refused by the save rather than moved on.
void TfrmAltaLiqCamiones::siguienteLiquidacion() {
    // Numbers run separately for each truck within its company and branch; without a unit the
    // number is 0.
    NumLiquidacion = IDCamion > 0 ? int(qv::db::Numbering::shown(
                                        func->Conexion(), QStringLiteral("liquidaciones de camiones"),
                                        QStringLiteral("numliquidacion"),
                                        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa},
                                         {QStringLiteral("idsucursal"), dbmAdministrativo->IDSucursal},
                                         {QStringLiteral("idcamion"), IDCamion}}))
                                  : 0;
    ui->edtNumLiquidacion->setText(QString::number(NumLiquidacion));
    liquidacionBuscada_ = ui->edtNumLiquidacion->text();
    // setText does not emit editingFinished, so the lookup of the proposed number is called
    // directly.
    edtNumLiquidacionExit();
}

// Loads the settlement with the typed number for the current unit, or prepares a new one when
// there is none.
void TfrmAltaLiqCamiones::edtNumLiquidacionExit() {
    auto *u = ui.get();
    if (!qv::ui::enteroDe(u->edtNumLiquidacion, NumLiquidacion)) return;
    qv::db::Query &q = qry->LiquidacionesporNum;
    q.close();
    q.bind(QStringLiteral("pIDCamion"), IDCamion);
    q.bind(QStringLiteral("pNumLiquidacion"), NumLiquidacion);
    q.open();
    // Undoes the lock that a stored settlement may have left, before deciding again for this one.
    u->edtLecFin->setReadOnly(false);
    u->btnGuardar->setEnabled(true);
    modoModificar(!q.eof());
    if (q.eof()) {
        q.close();
        IDLiquidacion = 0;
        u->dtpFecha->setDate(QDate::currentDate());
        u->edtLecFin->clear();
        // Settlement 1 starts at the unit's own initial reading, unchanged. Settlement 8 takes the
        // final reading of number 7 and passes it through lecturaInicialSiguiente, which also
        // receives the unit type and the load limit.
        const qv::Currency previa = NumLiquidacion == 1 ? LecturaInicialCamion
                                                        : func->LecturaFinalLiquidacion(IDCamion, NumLiquidacion - 1);
        const qv::Currency inicial = NumLiquidacion == 1
                                         ? previa
                                         : qv::freight::lecturaInicialSiguiente(TipoUnidad, LimiteCarga, previa);
        u->edtLecIni->setText(qv::conMascara(inicial));
        return;
    }
    IDLiquidacion = int(q.field(QStringLiteral("idliquidacion")).asInt64());
    u->dtpFecha->setDate(q.field(QStringLiteral("fecha")).asDate());
    u->edtLecIni->setText(qv::conMascara(q.field(QStringLiteral("lecturainicial")).asCurrency()));
    u->edtLecFin->setText(qv::conMascara(q.field(QStringLiteral("lecturafinal")).asCurrency()));
    q.close();
    // A stored reading stays as it was for operative users and directors.
    if (dbmAdministrativo->EsUsuario || dbmAdministrativo->EsDirector) {
        u->edtLecFin->setReadOnly(true);
        u->btnGuardar->setEnabled(false);
    }
}

void TfrmAltaLiqCamiones::btnGuardarClick() {
    auto *u = ui.get();
    // Returns nothing, so each refusal below can warn, move the focus and leave the method in one
    // statement.
    const auto rehusa = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto, qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (IDCamion <= 0)
        return rehusa(TipoUnidad == QLatin1String("Camion Repartidor")
                          ? QStringLiteral("No está seleccionado correctamente el camión, verifique")
                          : QStringLiteral("No está seleccionado correctamente el medidor, verifique"),
                      u->edtNumCamion);
    if (!qv::ui::enteroDe(u->edtNumLiquidacion, NumLiquidacion)) return;
    if (NumLiquidacion <= 0) return rehusa(QStringLiteral("Capture un número de liquidación"), u->edtNumLiquidacion);
    // Repeats the lock of edtNumLiquidacionExit, so the save does not rest on the disabled button
    // alone.
    if (IDLiquidacion > 0 && (dbmAdministrativo->EsUsuario || dbmAdministrativo->EsDirector)) return;
    qv::freight::LiquidacionNueva l;
    l.lecturaInicial = qv::ui::importeDe(u->edtLecIni);
    l.lecturaFinal = qv::ui::importeDe(u->edtLecFin);
    if (l.lecturaInicial > l.lecturaFinal)
        return rehusa(QStringLiteral("La lectura final debe ser mayor a la inicial"), u->edtLecFin);
    // After the test above only equal readings get this far: from 1500, a final reading of 1400 is
    // refused there, 1500 here, and 1501 passes.
    if (l.lecturaFinal - l.lecturaInicial <= qv::Currency())
        return rehusa(QStringLiteral("El total de los litros vendidos es cero (0), verifique"), u->edtLecFin);
    l.tipoUnidad = TipoUnidad;
    l.idCamion = IDCamion;
    l.idVendedor = IDChofer;
    l.numLiquidacion = NumLiquidacion;
    l.idProducto = IDProducto;
    l.idCuentaVentas = IDCuentaVentas;
    l.fecha = u->dtpFecha->date();
    // Stays 0 if the save throws, so a database error and a refused save share the same failure
    // path below, with the reason in func->MensajeError. The captured values stay on screen for
    // another try.
    int r = 0;
    try {
        r = qv::freight::guardaLiquidacion(l);
    } catch (const qv::db::DbError &e) {
        func->MensajeError = e.text();
    }
    if (r <= 0) {
        qv::ui::message(func->MensajeError + QStringLiteral(". No se registró la liquidación"), qv::ui::Icon::Error);
        return;
    }
    btnLimpiarClick();
    u->btnSalir->setFocus();
}

// Forgets the unit and the settlement but keeps the type, product and account set by FormShow, so
// the next unit can be captured at once.
void TfrmAltaLiqCamiones::btnLimpiarClick() {
    auto *u = ui.get();
    IDCamion = IDChofer = IDLiquidacion = NumLiquidacion = 0;
    LimiteCarga = LecturaInicialCamion = qv::Currency();
    for (QLineEdit *e : {u->edtNumCamion, u->edtChofer, u->edtNumLiquidacion, u->edtLecIni, u->edtLecFin}) e->clear();
    // Without this, typing the same number again could pass for one already searched.
    numeroBuscado_.clear();
    liquidacionBuscada_.clear();
    u->dtpFecha->setDate(QDate::currentDate());
    u->edtLecFin->setReadOnly(false);
    u->btnGuardar->setEnabled(true);
    modoModificar(false);
    u->edtNumCamion->setFocus();
}

// Asks only when a final reading is typed and no stored settlement is loaded. Both No and Cancel
// keep the window open; only Yes closes it.
void TfrmAltaLiqCamiones::btnSalirClick() {
    auto *u = ui.get();
    if (IDLiquidacion < 1 && !u->edtLecFin->text().trimmed().isEmpty() &&
        qv::ui::confirmYesNoCancel(QStringLiteral("Hay una lectura final sin guardar ¿Desea salirse? ")) !=
            qv::ui::Answer::Yes) {
        u->btnGuardar->setFocus();
        return;
    }
    close();
}

// Opens the search limited to this window's unit type; the unit picked arrives through
// RecibeUnidad.
void TfrmAltaLiqCamiones::btnBuscarCamionesClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmBusquedaCamiones"),
        {{QStringLiteral("Origen"), QStringLiteral("Liquidacion")}, {QStringLiteral("TipoUnidad"), TipoUnidad}},
        dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  BÚSQUEDA DE ") + TipoUnidad.toUpper());
}

void TfrmAltaLiqCamiones::btnAltaCamionesClick() {
    qv::shell::VentanasRegistro::abreDialogo(
        this, QStringLiteral("TfrmAltaCamiones"),
        {{QStringLiteral("Origen"), QStringLiteral("Liquidacion")}, {QStringLiteral("TipoUnidad"), TipoUnidad}});
}
