#include "freight/TfrmAltaTarifaRecEntrega.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/NumeroRegistro.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Lista.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmAltaTarifaRecEntrega.h"

TfrmAltaTarifaRecEntrega *frmAltaTarifaRecEntrega = nullptr;

QV_REGISTRA_VENTANA(TfrmAltaTarifaRecEntrega, frmAltaTarifaRecEntrega)

namespace {
const QString kRecoleccion = QStringLiteral("Recolección");
const QString kEntrega = QStringLiteral("Entrega");
enum ColumnaTarifaRE { cDe, cHasta, cNomRec, cTarRec, cNomEnt, cTarEnt, cIDRec, cIDEnt };
// The types of one kind of the company and branch, by name.
void llenaTipos(QComboBox *c, const QString &tipo) {
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT recoleccion FROM vista_tipos_recoleccion_entrega "
                                                     "WHERE idempresa = :e AND idsucursal = :s AND "
                                                     "tiporecoleccion = :t ORDER BY numrecoleccion"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("t"), tipo);
    QStringList nombres{QStringLiteral("[Seleccione]")};
    for (q.open(); !q.eof(); q.next()) nombres << q.field(QStringLiteral("recoleccion")).asString();
    qv::ui::Lista(c).assign(nombres);
    c->setCurrentIndex(0);
}
int idTipo(const QComboBox *c, const QString &tipo) {
    return c->currentIndex() > 0 ? std::max(0, func->IDRecoleccionPorNombre(tipo, c->currentText())) : 0;
}
// The tariff rows of one kind of the company and branch, ordered by type
// number and bound.
const char *const kSqlTarifas =
    "SELECT t.idrecoleccion, t.numrecoleccion, t.recoleccion, t.limiteinferior, t.tarifa, t.fecha "
    "FROM vista_tarifas_recoleccion_entrega t WHERE t.idempresa = :e AND t.idsucursal = :s AND t.tiporecoleccion = :t";
}  // namespace

TfrmAltaTarifaRecEntrega::TfrmAltaTarifaRecEntrega(QWidget *parent)
    : VentanaCatalogo(parent), ui(std::make_unique<Ui::TfrmAltaTarifaRecEntrega>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    montaCatalogo(u->grdTarifasRecEntrega,
                  {{QStringLiteral("DE:"), 100},
                   {QStringLiteral("HASTA:"), 100},
                   {QStringLiteral("Recolección"), 110},
                   {QStringLiteral("Tarifa"), 90},
                   {QStringLiteral("Entrega"), 110},
                   {QStringLiteral("Tarifa"), 90},
                   {QStringLiteral("IDRecoleccion"), 0, true},
                   {QStringLiteral("IDEntrega"), 0, true}},
                  u->btnGuardar, u->btnLimpiar, u->btnSalir);
    lista_->modelo()->alineacion = {{cDe, Qt::AlignCenter},
                                    {cHasta, Qt::AlignCenter},
                                    {cTarRec, Qt::AlignRight | Qt::AlignVCenter},
                                    {cTarEnt, Qt::AlignRight | Qt::AlignVCenter}};
    llenaTipos(u->cbxRecoleccion, kRecoleccion);
    llenaTipos(u->cbxEntrega, kEntrega);
    connect(u->cbxRecoleccion, &QComboBox::activated, this, [this] { cbxTipoChange(kRecoleccion); });
    connect(u->cbxEntrega, &QComboBox::activated, this, [this] { cbxTipoChange(kEntrega); });
    connect(u->btnVistaPrevia, &QPushButton::clicked, this, [this] { vistaPrevia(TituloReporte); });
    connect(u->btnImprimir, &QPushButton::clicked, this, [this] { imprime(TituloReporte); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] { enviaExcel(TituloReporte, {cTarRec, cTarEnt}); });
    connect(u->edtHasta, &QLineEdit::editingFinished, this, qv::ui::conCapturaNumerica(this, [this] {
                MostrarTarifaVigente(kRecoleccion);
                MostrarTarifaVigente(kEntrega);
            }));
    using qv::ui::onEnter;
    using qv::ui::importeDe;
    const auto siPositivo = [this](QLineEdit *de, QWidget *a) {
        qv::ui::onEnter(de, qv::ui::conCapturaNumerica(this, [de, a] {
                            if (importeDe(de) > qv::Currency()) a->setFocus();
                        }));
    };
    siPositivo(u->edtDesde, u->edtHasta);
    siPositivo(u->edtHasta, u->cbxRecoleccion);
    siPositivo(u->edtTarRecoleccion, u->cbxEntrega);
    siPositivo(u->edtTarEntrega, u->btnGuardar);
    onEnter(u->cbxRecoleccion, [this, u] {
        cbxTipoChange(kRecoleccion);
        if (IDRecoleccion > 0) u->edtTarRecoleccion->setFocus();
    });
    onEnter(u->cbxEntrega, [this, u] {
        cbxTipoChange(kEntrega);
        if (IDEntrega > 0) u->edtTarEntrega->setFocus();
    });
    qv::ui::anchoDeImportes(this);
}

TfrmAltaTarifaRecEntrega::~TfrmAltaTarifaRecEntrega() {
    callaCampos();
    if (frmAltaTarifaRecEntrega == this) frmAltaTarifaRecEntrega = nullptr;
}

void TfrmAltaTarifaRecEntrega::FormShow() {
    PrepararCaptura();
    LlenaTarifas();
    ui->edtDesde->setFocus();
}

// Pick-up rows first, each its own grid row, with "DE:" running on through
// the whole result; then each delivery row joins the row of equal "DE:" and
// "HASTA:" texts, or gets a row of its own.
void TfrmAltaTarifaRecEntrega::LlenaTarifas() {
    auto &l = *lista_;
    l.vacia();
    const auto lee = [](const QString &tipo, const std::function<void(const QStringList &)> &fila) {
        qv::db::Query q(func->Conexion(), QString::fromLatin1(kSqlTarifas) +
                                              QStringLiteral(" ORDER BY t.numrecoleccion, t.limiteinferior, t.fecha"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
        q.bind(QStringLiteral("t"), tipo);
        QString de = QStringLiteral("1");
        for (q.open(); !q.eof(); q.next()) {
            const qv::Currency hasta = q.field(QStringLiteral("limiteinferior")).asCurrency();
            fila({de, qv::conMascara(hasta), q.field(QStringLiteral("recoleccion")).asString(),
                  qv::conMascara(q.field(QStringLiteral("tarifa")).asCurrency()),
                  q.field(QStringLiteral("idrecoleccion")).asString()});
            de = qv::conMascara(hasta + qv::Currency(1));
        }
    };
    ModeloRejilla *m = l.modelo();
    m->inicia();
    m->recorta(0);
    lee(kRecoleccion, [m](const QStringList &f) {
        const int r = m->agregaFila();
        m->ponCelda(cDe, r, f[0]);
        m->ponCelda(cHasta, r, f[1]);
        m->ponCelda(cNomRec, r, f[2]);
        m->ponCelda(cTarRec, r, f[3]);
        m->ponCelda(cIDRec, r, f[4]);
    });
    lee(kEntrega, [m](const QStringList &f) {
        bool unida = false;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->celda(cDe, r) == f[0] && m->celda(cHasta, r) == f[1]) {
                m->ponCelda(cNomEnt, r, f[2]);
                m->ponCelda(cTarEnt, r, f[3]);
                m->ponCelda(cIDEnt, r, f[4]);
                unida = true;
            }
        if (unida) return;
        const int r = m->agregaFila();
        m->ponCelda(cDe, r, f[0]);
        m->ponCelda(cHasta, r, f[1]);
        m->ponCelda(cNomEnt, r, f[2]);
        m->ponCelda(cTarEnt, r, f[3]);
        m->ponCelda(cIDEnt, r, f[4]);
    });
    if (m->rowCount() == 0) m->agregaFila();
    m->termina();
    l.ajusta();
}

// Today's date, the edits emptied, and "Desde :" one above the highest bound
// of the pick-up type chosen (1.00 when none).
void TfrmAltaTarifaRecEntrega::PrepararCaptura() {
    auto *u = ui.get();
    u->dtpFecha->setDate(QDate::currentDate());
    for (QLineEdit *e : {u->edtDesde, u->edtHasta, u->edtTarRecoleccion, u->edtTarEntrega}) e->clear();
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT MAX(limiteinferior) AS tope FROM "
                                                     "\"tarifas recoleccion entrega\" WHERE idrecoleccion = :i"));
    q.bind(QStringLiteral("i"), idTipo(u->cbxRecoleccion, kRecoleccion));
    q.open();
    const qv::Currency tope = q.eof() || q.field(QStringLiteral("tope")).isNull()
                                  ? qv::Currency()
                                  : q.field(QStringLiteral("tope")).asCurrency();
    u->edtDesde->setText(qv::conMascara(tope + qv::Currency(1)));
}

void TfrmAltaTarifaRecEntrega::cbxTipoChange(const QString &tipo) {
    auto *u = ui.get();
    const bool rec = tipo == kRecoleccion;
    (rec ? IDRecoleccion : IDEntrega) = idTipo(rec ? u->cbxRecoleccion : u->cbxEntrega, tipo);
    (rec ? u->edtTarRecoleccion : u->edtTarEntrega)->clear();
    qv::ui::capturaNumerica(this, [&] { MostrarTarifaVigente(tipo); });
}

// The tariff of the type chosen whose bound is the one typed under
// "Hasta :", the latest by date (0.00 when none).
void TfrmAltaTarifaRecEntrega::MostrarTarifaVigente(const QString &tipo) {
    auto *u = ui.get();
    const bool rec = tipo == kRecoleccion;
    const qv::Currency hasta = qv::ui::importeDe(u->edtHasta);
    const int id = idTipo(rec ? u->cbxRecoleccion : u->cbxEntrega, tipo);
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT tarifa FROM \"tarifas recoleccion entrega\" WHERE "
                                                     "idrecoleccion = :i AND limiteinferior = :h ORDER BY fecha "
                                                     "DESC, idtarifarecentrega DESC LIMIT 1"));
    q.bind(QStringLiteral("i"), id);
    q.bind(QStringLiteral("h"), hasta);
    q.open();
    const qv::Currency tarifa = q.eof() ? qv::Currency() : q.field(QStringLiteral("tarifa")).asCurrency();
    (rec ? u->edtTarRecoleccion : u->edtTarEntrega)->setText(qv::conMascara(tarifa));
}

// A range of the type overlapping one stored for the same date: the stored
// ranges of the date are read from their upper bounds, each beginning one
// above the bound before it.
bool TfrmAltaTarifaRecEntrega::rangoLibre(int idTipo, qv::Currency desde, qv::Currency hasta, const QDate &fecha) {
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT limiteinferior FROM \"tarifas recoleccion entrega\" "
                                                     "WHERE idrecoleccion = :i AND substr(CAST(fecha AS TEXT), 1, 10) "
                                                     "= :f ORDER BY limiteinferior"));
    q.bind(QStringLiteral("i"), idTipo);
    q.bind(QStringLiteral("f"), fecha.toString(QStringLiteral("yyyy-MM-dd")));
    qv::Currency inicio = qv::Currency(1);
    for (q.open(); !q.eof(); q.next()) {
        const qv::Currency tope = q.field(QStringLiteral("limiteinferior")).asCurrency();
        if (desde <= tope && inicio <= hasta) return false;
        inicio = tope + qv::Currency(1);
    }
    return true;
}

void TfrmAltaTarifaRecEntrega::btnGuardarClick() {
    auto *u = ui.get();
    const auto rehusa = [](const QString &texto, QWidget *foco) {
        qv::ui::message(texto, qv::ui::Icon::Warning);
        foco->setFocus();
    };
    if (u->edtDesde->text().trimmed().isEmpty()) return rehusa(QStringLiteral("Capture un número inicial"), u->edtDesde);
    if (u->edtHasta->text().trimmed().isEmpty()) return rehusa(QStringLiteral("Capture un número final"), u->edtHasta);
    const qv::Currency desde = qv::ui::importeDe(u->edtDesde), hasta = qv::ui::importeDe(u->edtHasta);
    if (desde > hasta)
        return rehusa(QStringLiteral("La cantidad final debe ser mayor o igual a la inicial, verifique"), u->edtHasta);
    const qv::Currency tarRec = qv::ui::importeDe(u->edtTarRecoleccion), tarEnt = qv::ui::importeDe(u->edtTarEntrega);
    IDRecoleccion = idTipo(u->cbxRecoleccion, kRecoleccion);
    IDEntrega = idTipo(u->cbxEntrega, kEntrega);
    const QDate fecha = u->dtpFecha->date();
    struct Tarifa {
        const QString &tipo;
        int id;
        qv::Currency importe;
        QLineEdit *edit;
        const char *sinTipo;
    };
    const Tarifa tarifas[] = {
        {kRecoleccion, IDRecoleccion, tarRec, u->edtTarRecoleccion, "Seleccione el tipo de recolección para la tarifa. "},
        {kEntrega, IDEntrega, tarEnt, u->edtTarEntrega, "Seleccione el tipo de entrega para la tarifa. "}};
    for (const Tarifa &t : tarifas) {
        if (t.importe <= qv::Currency()) continue;
        if (t.id <= 0) return rehusa(QString::fromUtf8(t.sinTipo), t.edit);
        if (!rangoLibre(t.id, desde, hasta, fecha))
            return rehusa(QStringLiteral("El rango de kilogramos se encima con otra tarifa de ") + t.tipo +
                              QStringLiteral(" de la misma fecha, verifique"),
                          u->edtDesde);
    }
    // Both kinds land together or neither does.
    const int r = qv::data::guardaCambios([&] {
        int resultado = 1;
        for (const Tarifa &t : tarifas)
            if (t.importe > qv::Currency() && resultado > 0)
                resultado = func->AltaTarifaRecEntrega(t.id, hasta, t.importe, QDateTime(fecha, QTime()));
        return resultado;
    });
    if (r <= 0) return;
    btnLimpiarClick();
}

void TfrmAltaTarifaRecEntrega::btnLimpiarClick() {
    PrepararCaptura();
    ui->edtDesde->setFocus();
}
