/*
 * Shows the supplier invoices booked in a month and their ledger entry, both summarized and in
 * detail by invoice. desde() writes the shared FROM and WHERE text and liga() binds its
 * parameters; the three loading methods use this pair, so the grids cover the same invoices. The
 * entry grids have a second copy for output, filled with the same rows. Combo positions are turned
 * into ids through monedas_ and ids_, lists that have to stay in step with their combos.
 */
#include "accounting/supervision/TfrmSupervisionProv.h"

#include "accounting/supervision/ListaFacturas.h"
#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionProv.h"

#include <QTableView>

TfrmSupervisionProv *frmSupervisionProv = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionProv, frmSupervisionProv)

TfrmSupervisionProv::TfrmSupervisionProv(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionProv>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    qv::ui::onEnter(u->cbxTipoProveedor, [u] { u->cbxTipoMoneda->setFocus(); });
    qv::ui::onEnter(u->cbxTipoMoneda, [u] { u->edtEjercicio->setFocus(); });
    connect(u->cbxTipoMoneda, &QComboBox::currentIndexChanged, this, [this](int i) {
        TipoMoneda = ui->cbxTipoMoneda->itemText(i);
        // A position of 0 or -1 means no currency chosen and gives 0, which desde() takes as every
        // currency.
        IDMoneda = i <= 0 ? 0 : monedas_.value(i);
    });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeMes(ui->edtMes, ui->edtNomMes)) return;
        LeeEntero(ui->edtMes, Mes);
        LlenarPolizas();
        // Chooses the last entry of the month, and the change signal puts its id into IDPoliza
        // before the run. With no entries "TODAS" is the sole item and IDPoliza stays 0.
        ui->cbxNumPoliza->setCurrentIndex(ui->cbxNumPoliza->count() - 1);
        ui->btnEjecutar->click();
    });
    connect(u->cbxTipoProveedor, &QComboBox::currentIndexChanged, this,
            [this](int i) { TipoProveedor = i <= 0 ? QString() : ui->cbxTipoProveedor->itemText(i); });
    // value() gives 0 for a position outside the list, so the -1 sent while the combo is being
    // cleared reads as every entry.
    connect(u->cbxNumPoliza, &QComboBox::currentIndexChanged, this, [this](int i) { IDPoliza = ids_.value(i); });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionProv::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionProv::btnLimpiarClick);
    const auto poliza = [this] {
        return ui->PageControl->currentWidget() == ui->tbsPolizaDet ? ui->grdPolizaDet : ui->grdPoliza;
    };
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            [this] { VistaPrevia(ui->grdFacProv, titulos(QStringLiteral("PROVEEDORES DE "))); });
    connect(u->btnImprimir, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdFacProv, titulos(QStringLiteral("PROVEEDORES DE "))); });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this,
            [this, poliza] { VistaPrevia(poliza(), titulos(QStringLiteral("PÓLIZA DE PROVEEDORES DE "))); });
    connect(u->btnImprimir2, &QPushButton::clicked, this,
            [this, poliza] { Imprime(poliza(), titulos(QStringLiteral("PÓLIZA DE PROVEEDORES DE "))); });
    connect(u->btnExcelRep, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdFacProv,
                     QStringLiteral("REPORTE PROVEEDORES %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio),
                     {IMPORTE, IVA, RETIVA, RETISR, TOTAL});
    });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        // The workbook is made from the Imp copies. In the detail copy the company and the title
        // stand above the column titles; the detail grid on screen has the column titles alone.
        const bool det = ui->PageControl->currentWidget() == ui->tbsPolizaDet;
        const QString nombre = QStringLiteral("PÓLIZA DE PROVEEDORES %1 %2").arg(NombreMesMayus(Mes)).arg(Ejercicio);
        if (det)
            ExportaExcel(ui->grdPolizaDetImp, nombre, {DEBE, HABER});
        else
            ExportaExcel(ui->grdPolProvImp, nombre,
                         {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);

    // The ids of "Pesos" and "Dólares" are read once, when the window is made.
    monedas_ = {0, 0, 0};
    qv::db::Query mon(dbmAdministrativo->cnnAdministrativo,
                      QStringLiteral("SELECT idmoneda, tipomoneda, simbolo FROM monedas ORDER BY idmoneda"));
    mon.open();
    for (; !mon.eof(); mon.next()) {
        const int i = ui->cbxTipoMoneda->findText(mon.field(QStringLiteral("tipomoneda")).asString().trimmed());
        // Position 0 is left out because it means every currency. Rows come in order of idmoneda,
        // so if a name is repeated the lowest id stays. monedas_ has three places, which limits
        // the combo to positions 0 to 2.
        if (i > 0 && monedas_[i] == 0) {
            monedas_[i] = int(mon.field(QStringLiteral("idmoneda")).asInt64());
            simbolos_.insert(i, mon.field(QStringLiteral("simbolo")).asString());
        }
    }
    const QString empresa = dbmAdministrativo->RazonSocial.toUpper();
    const char *const encabezados[] = {"",         "FECHA",    "FACTURA No.", "IMPORTE",   "IVA",
                                       "RET. IVA", "RET. ISR", "TOTAL",       "PROVEEDOR", "IDFACTURA"};
    QList<Encabezado> lista;
    for (int c = 0; c <= IDFACTURA; ++c) lista << Encabezado{0, c, QString::fromUtf8(encabezados[c])};
    ModeloRejilla *v = PreparaRejilla(ui->grdFacProv, IDFACTURA + 1, 1, QString(), QString(), lista,
                                      {25, 90, 130, 90, 85, 85, 85, 90, 0, 0});
    ui->grdFacProv->setColumnHidden(PROVEEDOR, true);
    ui->grdFacProv->setColumnHidden(IDFACTURA, true);
    v->alineacion.insert(FECHA, Qt::AlignHCenter);
    v->alineacion.insert(FACTURA, Qt::AlignHCenter);
    for (int c = IMPORTE; c <= TOTAL; ++c) v->alineacion.insert(c, Qt::AlignRight);
    ListaFacturas::PonBordes(*this, ui->grdFacProv, FilasTotales);
    for (QTableView *g : {ui->grdPoliza, ui->grdPolProvImp}) {
        PolizaRejilla::PreparaResumen(*this, g, empresa, QStringLiteral("PÓLIZA DE PROVEEDORES"));
    }
    const QStringList det = {QStringLiteral("Referencia"), QStringLiteral("Cta"),
                             QStringLiteral("Sub"),        QStringLiteral("Descripción de la cuenta"),
                             QStringLiteral("T.C."),       QStringLiteral("Debe"),
                             QStringLiteral("Haber")};
    const QList<int> anchos = {86, 50, 50, 260, 90, 90, 90};
    for (QTableView *g : {ui->grdPolizaDet, ui->grdPolizaDetImp}) {
        // Number of heading rows: 1 on screen, 3 in the copy for output. The borders below and the
        // row counts in CargarPolizaDetallada depend on it.
        const int fijas = g == ui->grdPolizaDet ? 1 : 3;
        QList<Encabezado> e;
        for (int c = 0; c < det.size(); ++c) e << Encabezado{fijas - 1, c, det[c]};
        ModeloRejilla *p =
            fijas == 1 ? PreparaRejilla(g, det.size(), 1, QString(), QString(), e, anchos)
                       : PreparaRejilla(g, det.size(), 3, empresa, QStringLiteral("PÓLIZA DE PROVEEDORES"), e, anchos);
        p->alineacion.insert(TC, Qt::AlignHCenter);
        p->alineacion.insert(DEBE, Qt::AlignRight);
        p->alineacion.insert(HABER, Qt::AlignRight);
        // Captures this, so FinesFactura is read when a border is asked for and not as it was when
        // the window was made.
        PonBordes(g, [this, fijas](int, int fila) {
            if (fila < fijas - 1) return int(Todos);
            if (fila == fijas - 1) return Arriba | Abajo;
            // FinesFactura counts rows as on screen, with one heading row. For the copy with
            // three, row 7 becomes 7 - 3 + 1 = 5, so both grids draw the line under the same
            // invoice.
            return FinesFactura.contains(fila - fijas + 1) ? int(Abajo) : 0;
        });
    }
}

TfrmSupervisionProv::~TfrmSupervisionProv() = default;

void TfrmSupervisionProv::FormShow() {
    ui->cbxTipoProveedor->setCurrentIndex(0);
    // Set by hand as well, because setCurrentIndex(0) emits no signal when 0 is already the
    // position.
    TipoProveedor.clear();
    ui->cbxTipoMoneda->setCurrentIndex(0);
    TipoMoneda = ui->cbxTipoMoneda->currentText();
    IDMoneda = 0;
    // liga() binds this as the document kind, so it has to be set before the first run.
    Documento = QStringLiteral("Fac");
    ui->edtEjercicio->setFocus();
}

void TfrmSupervisionProv::LlenarPolizas() {
    ui->cbxNumPoliza->clear();
    // Restarted along with the combo, so that positions match again; the 0 in front belongs to
    // "TODAS".
    ids_ = {0};
    ui->cbxNumPoliza->addItem(QStringLiteral("TODAS"));
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idpoliza, numpoliza FROM vista_polizas WHERE idempresa = :e "
                                   "AND idsucursal = :s AND ejercicio = :y AND mes = :m "
                                   "AND UPPER(TRIM(tipopoliza)) = :t ORDER BY numpoliza"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("t"), TipoPoliza.toUpper());
    q.open();
    // ids_ is filled before the item so the change signal finds its id.
    for (; !q.eof(); q.next()) {
        ids_ << int(q.field(QStringLiteral("idpoliza")).asInt64());
        ui->cbxNumPoliza->addItem(q.field(QStringLiteral("numpoliza")).asString());
    }
}

void TfrmSupervisionProv::btnEjecutarClick() {
    if (!LeePeriodo(ui->edtEjercicio, ui->edtMes)) return;
    CargarFacturas();
    CargarPolizaDetallada();
    const QString mes = NombreMesMayus(Mes) + QLatin1Char(' ') + QString::number(Ejercicio);
    PonTitulo(ui->grdPoliza, QStringLiteral("PÓLIZA DE PROVEEDORES ") + mes);
    PonTitulo(ui->grdPolProvImp, QStringLiteral("PÓLIZA DE PROVEEDORES ") + mes);
    PonTitulo(ui->grdPolizaDetImp, QStringLiteral("PÓLIZA DETALLADA DE PROVEEDORES ") + mes);
    CargarPolizaGeneral();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

// Returns the text from FROM to the end of the WHERE. The callers place their own SELECT before it
// and may close a parenthesis or add a GROUP BY after it, so it must not end in an ORDER BY. Their
// column lists rely on the alias conta.
QString TfrmSupervisionProv::desde() const {
    // The invoice's own booking (no reference document: paying it posts with
    // the payment as reference), of every branch of the company.
    QString s = QStringLiteral(
        "FROM contabilidad conta JOIN facturas fac ON fac.idfactura = conta.iddocumento "
        "LEFT JOIN proveedores prov ON prov.idproveedor = fac.idproveedor "
        "WHERE conta.idempresa = :e AND conta.ejercicio = :y AND conta.mes = :m AND conta.documento = :doc "
        "AND conta.documentoref = '' AND fac.tipofactura = 'Proveedor'");
    // Suppliers are left-joined, so an invoice without a supplier record has a null type and drops
    // out once a type is chosen.
    if (!TipoProveedor.isEmpty()) s += QStringLiteral(" AND prov.tipoproveedor = :tp");
    if (IDPoliza > 0) s += QStringLiteral(" AND fac.idpoliza = :pol");
    if (IDMoneda > 0) s += QStringLiteral(" AND fac.idmoneda = :mon");
    return s;
}

// Binds the optional parameters under the same three tests as desde(), so the statement and the
// bound names agree. A filter added to one needs its counterpart in the other.
void TfrmSupervisionProv::liga(qv::db::Query &q) const {
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("doc"), Documento);
    if (!TipoProveedor.isEmpty()) q.bind(QStringLiteral("tp"), TipoProveedor);
    if (IDPoliza > 0) q.bind(QStringLiteral("pol"), IDPoliza);
    if (IDMoneda > 0) q.bind(QStringLiteral("mon"), IDMoneda);
}

// An invoice may have several ledger lines; testing its id with IN lists it once, where a join
// would repeat it. The outer aliases fac and prov are separate from those inside desde().
void TfrmSupervisionProv::CargarFacturas() {
    // The supplier invoices booked in the month: those with movements in the
    // month's supplier entry, under the same filters.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT fac.idfactura, fac.numfactura, fac.idproveedor, fac.numproveedor, "
                                   "COALESCE(prov.nomproveedor, fac.nomproveedor) AS nomproveedorprov, "
                                   "fac.fechafactura, fac.subtotal, fac.iva, fac.totalpagar, fac.retiva, fac.retisr "
                                   "FROM facturas fac LEFT JOIN proveedores prov ON prov.idproveedor = fac.idproveedor "
                                   "WHERE fac.idfactura IN (SELECT conta.iddocumento ") +
                        desde() +
                        QStringLiteral(") ORDER BY COALESCE(prov.idmoneda, 0), COALESCE(prov.tipoproveedor, ''), "
                                       "fac.numproveedor, nomproveedorprov, fac.idfactura"));
    liga(q);
    q.open();
    ListaFacturas lista(*this, ui->grdFacProv, QStringLiteral("Total por Proveedor"));
    lista.Inicia();
    for (; !q.eof(); q.next()) {
        const auto num = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInt64(); };
        // The amounts go in the order of the grid's columns from IMPORTE to TOTAL; the total is
        // the stored totalpagar and is not added up here.
        lista.Factura(num("idproveedor"),
                      q.field(QStringLiteral("numproveedor")).asString() + QStringLiteral("   ") +
                          q.field(QStringLiteral("nomproveedorprov")).asString(),
                      q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                      q.field(QStringLiteral("numfactura")).asString(),
                      {num("subtotal"), num("iva"), num("retiva"), num("retisr"), num("totalpagar")},
                      q.field(QStringLiteral("idfactura")).asString());
    }
    FilasTotales = lista.Termina(QStringLiteral("Total de Ventas"), lista.Anterior());
}

void TfrmSupervisionProv::CargarPolizaGeneral() {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, PolizaRejilla::ConsultaResumen(desde()));
    liga(q);
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPoliza), q);
    // The first LlenaResumen has consumed the rows, so the query is run again for the second grid.
    // The bound values are still in place, so liga() is not called a second time.
    q.close();
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPolProvImp), q);
}

// The inner query g sums the ledger per invoice, account and movement type; the outer one adds the
// names and finds the major account, which is the account itself when esctamayor is 1 and
// otherwise the one idctamayor points to. Descending movement type puts charges before credits. An
// invoice of 1,000 plus 160 tax, booked to two charge accounts and one credit account, gives three
// rows: 1,000 and 160 under Debe, 1,160 under Haber.
void TfrmSupervisionProv::CargarPolizaDetallada() {
    // One row per invoice, account and side; a dollar supplier's account
    // names the supplier instead of its subaccount.
    qv::db::Query q(
        dbmAdministrativo->cnnAdministrativo,
        QStringLiteral(
            "SELECT g.iddocumento, g.tipomovimiento, g.cargo, g.abono, fac.numfaccomp, fac.tipocambio, "
            "COALESCE(prov.nomproveedor, fac.nomproveedor) AS nomproveedorprov, c.posicion, c.nomcuentacontable, "
            "CASE WHEN c.esctamayor = 1 THEN c.numcuentacontable ELSE COALESCE(m.numcuentacontable, '') END "
            "AS numctamayor, "
            "UPPER(TRIM(CASE WHEN c.esctamayor = 1 THEN c.nomcuentacontable ELSE COALESCE(m.nomcuentacontable, '') "
            "END)) AS nomctamayor, "
            "CASE WHEN c.esctamayor = 1 THEN c.posicion ELSE COALESCE(m.posicion, 0) END AS posicionctamayor "
            "FROM (SELECT conta.iddocumento, conta.idcuentacontable, conta.tipomovimiento, "
            "CAST(SUM(CASE WHEN upper(conta.tipomovimiento) = 'CARGO' THEN conta.importe ELSE 0 END) AS BIGINT) "
            "AS cargo, "
            "CAST(SUM(CASE WHEN upper(conta.tipomovimiento) = 'ABONO' THEN conta.importe ELSE 0 END) AS BIGINT) "
            "AS abono ") +
            desde() +
            QStringLiteral(
                " GROUP BY conta.iddocumento, conta.idcuentacontable, conta.tipomovimiento) g "
                "JOIN facturas fac ON fac.idfactura = g.iddocumento "
                "LEFT JOIN proveedores prov ON prov.idproveedor = fac.idproveedor "
                "JOIN \"catalogo cuentas contables\" c ON c.idcuentacontable = g.idcuentacontable "
                "LEFT JOIN \"catalogo cuentas contables\" m ON m.idcuentacontable = c.idctamayor AND c.esctamayor = 0 "
                "ORDER BY fac.serie, fac.numfactura, g.iddocumento, g.tipomovimiento DESC, posicionctamayor, "
                "c.posicion"));
    liga(q);
    q.open();
    ModeloRejilla *det = Modelo(ui->grdPolizaDet), *imp = Modelo(ui->grdPolizaDetImp);
    det->inicia();
    imp->inicia();
    det->recorta(1);
    imp->recorta(3);
    // Emptied with the rows, since the borders would otherwise follow the invoices of the previous
    // load.
    FinesFactura.clear();
    qint64 debe = 0, haber = 0, anterior = -1;
    const auto positivo = [](qint64 v) { return v > 0 ? Importe(v) : QString(); };
    // Writes one text into the last row of both grids, whose numbers differ by the two extra
    // heading rows. Both grids therefore have to get their new row before it is called.
    const auto pon = [&](int c, const QString &t, bool subraya = false) {
        const int f = det->rowCount() - 1, g = imp->rowCount() - 1;
        det->ponCelda(c, f, t);
        imp->ponCelda(c, g, t);
        if (subraya) det->ponNegrita(f, false, true), imp->ponNegrita(g, false, true);
    };
    for (; !q.eof(); q.next()) {
        const qint64 doc = q.field(QStringLiteral("iddocumento")).asInt64();
        // Runs before the new row is added, so the last row present is the end of the previous
        // invoice. Two invoices of three and two rows fill screen rows 1 to 3 and 4 to 5 and leave
        // 3 and 5 in FinesFactura, the 5 coming from the line after the loop.
        if (anterior >= 0 && doc != anterior) FinesFactura << det->rowCount() - 1;
        anterior = doc;
        det->agregaFila();
        imp->agregaFila();
        const QString mayor = q.field(QStringLiteral("nomctamayor")).asString();
        // The query has already trimmed and capitalized the name, so an exact comparison is
        // enough.
        const bool dolares = mayor == QStringLiteral("PROVEEDORES DE BIENES DOLARES") ||
                             mayor == QStringLiteral("PROVEEDORES DE SERVICIOS DOLARES");
        const qint64 cargo = q.field(QStringLiteral("cargo")).asInt64();
        const qint64 abono = q.field(QStringLiteral("abono")).asInt64();
        // A stored 185000000000 is shown as 18.5000, and a rate of 0 leaves the cell blank. The
        // English locale fixes the point as decimal sign.
        const qint64 tc = q.field(QStringLiteral("tipocambio")).asInt64();
        pon(REF, QStringLiteral("F-") + q.field(QStringLiteral("numfaccomp")).asString());
        pon(CTA, q.field(QStringLiteral("numctamayor")).asString());
        pon(SUB, q.field(QStringLiteral("posicion")).asString());
        pon(DESCRIPCION,
            q.field(dolares ? QStringLiteral("nomproveedorprov") : QStringLiteral("nomcuentacontable")).asString());
        // The rate is kept in ten-billionths.
        pon(TC, tc > 0 ? QLocale(QLocale::English).toString(tc / 1e10, 'f', 4) : QString());
        pon(DEBE, positivo(cargo));
        pon(HABER, positivo(abono));
        debe += cargo;
        haber += abono;
    }
    // Closes the last invoice before the total row is added; with no rows read, anterior is still
    // -1 and no end is noted.
    if (anterior >= 0) FinesFactura << det->rowCount() - 1;
    det->agregaFila();
    imp->agregaFila();
    pon(DESCRIPCION, QStringLiteral("Total póliza: "), true);
    pon(DEBE, Importe(debe));
    pon(HABER, Importe(haber));
    det->termina();
    imp->termina();
}

QStringList TfrmSupervisionProv::titulos(const QString &que) const {
    // simbolos_ holds nothing for position 0, so with every currency chosen the symbol is left
    // empty.
    return {que + TipoProveedor.toUpper() + QLatin1Char(' ') + simbolos_.value(ui->cbxTipoMoneda->currentIndex()),
            QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}

// Leaves the filters alone, so the next run starts from the same choices.
void TfrmSupervisionProv::btnLimpiarClick() {
    PonTitulo(ui->grdPolProvImp, QStringLiteral("PÓLIZA DE PROVEEDORES"));
    DejaRenglonVacio(ui->grdFacProv);
    DejaRenglonVacio(ui->grdPoliza);
    DejaRenglonVacio(ui->grdPolProvImp);
}
