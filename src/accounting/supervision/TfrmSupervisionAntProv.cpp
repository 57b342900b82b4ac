#include "accounting/supervision/TfrmSupervisionAntProv.h"

#include "accounting/supervision/PolizaRejilla.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmSupervisionAntProv.h"

#include <QButtonGroup>
#include <QLocale>
#include <QTableView>

TfrmSupervisionAntProv *frmSupervisionAntProv = nullptr;

QV_REGISTRA_VENTANA(TfrmSupervisionAntProv, frmSupervisionAntProv)

namespace {
// List columns: the document (1 to 7 in pesos, 1 to 5 in dollars), the
// application after it, the supplier hidden last.
enum { COL_FECHA = 1, COL_NUMERO = 2, COL_PROVEEDOR = 12, COL_COLUMNAS = 13 };
// Where an application goes in each currency: date, paying document, bank,
// amount applied (and, in dollars, the advance's rate and fluctuation).
struct ColumnasAplicacion {
    int fecha, documento, banco, importe, cambio, fluctuacion, etiqueta;
};
constexpr ColumnasAplicacion kPesos{8, 9, 10, 11, -1, -1, 8};
constexpr ColumnasAplicacion kDolares{6, 7, 8, 9, 10, 11, 6};

// A rate kept in ten-billionths, to four decimals.
QString tipoDeCambio(qint64 tc) {
    return QLocale(QLocale::English).toString(tc / 1e10, 'f', 4);
}

// The applied amount at the advance's rate less the amount, to the cent.
qint64 fluctuacionAnticipo(qint64 importe, qint64 tipoCambio) {
    const qv::Currency aplicado = qv::Currency::fromRaw(importe);
    return func->Redondea2Decimales(aplicado * qv::Rate::fromRaw(tipoCambio) - aplicado).raw();
}
}  // namespace

TfrmSupervisionAntProv::TfrmSupervisionAntProv(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmSupervisionAntProv>()) {
    ui->setupUi(this);
    auto *u = ui.get();
    auto *grupo = new QButtonGroup(this);
    int i = 0;
    for (QRadioButton *r : {u->rbtBienesMN, u->rbtServiciosMN, u->rbtBienesDlls, u->rbtServiciosDlls})
        grupo->addButton(r, i++);
    connect(grupo, &QButtonGroup::idClicked, this, [this](int) { rgpProveedoresClick(); });
    qv::ui::onEnter(u->edtEjercicio, [u] { u->edtMes->setFocus(); });
    connect(u->edtMes, &QLineEdit::editingFinished, this, [this] { LeeMes(ui->edtMes, ui->edtNomMes); });
    qv::ui::onEnter(u->edtMes, [this] {
        LeeMes(ui->edtMes, ui->edtNomMes);
        ui->btnEjecutar->click();
    });
    connect(u->btnEjecutar, &QPushButton::clicked, this, &TfrmSupervisionAntProv::btnEjecutarClick);
    connect(u->btnLimpiar, &QPushButton::clicked, this, &TfrmSupervisionAntProv::btnLimpiarClick);
    connect(u->btnVistaPrevia, &QPushButton::clicked, this,
            [this] { VistaPrevia(ui->grdAntProv, titulos(QStringLiteral("ANTICIPOS DE PROVEEDORES DE "))); });
    connect(u->btnImprimir, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdAntProv, titulos(QStringLiteral("ANTICIPOS DE PROVEEDORES DE "))); });
    connect(u->btnVistaPrevia2, &QPushButton::clicked, this, [this] {
        VistaPrevia(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE ")));
    });
    connect(u->btnImprimir2, &QPushButton::clicked, this,
            [this] { Imprime(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE "))); });
    connect(u->btnEnviarXLS, &QPushButton::clicked, this, [this] {
        ExportaExcel(ui->grdPolAntProv, titulos(QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES DE ")).first(),
                     {PolizaRejilla::PARCIAL, PolizaRejilla::DEBE, PolizaRejilla::HABER});
    });
    connect(u->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(u->grdAntProv, &QTableView::clicked, this, [this](const QModelIndex &i) {
        ui->lblProveedor->setText(Modelo(ui->grdAntProv)->celda(COL_PROVEEDOR, i.row()));
    });

    PolizaRejilla::PreparaResumen(*this, u->grdPolAntProv, dbmAdministrativo->RazonSocial.toUpper(),
                                  QStringLiteral("POLIZA DE ANTICIPOS A PROVEEDORES MON. NACIONAL"));
    rgpProveedoresClick();
}

TfrmSupervisionAntProv::~TfrmSupervisionAntProv() = default;

void TfrmSupervisionAntProv::FormShow() {
    ui->rbtBienesMN->setChecked(true);
    rgpProveedoresClick();
    ui->edtEjercicio->setFocus();
}

void TfrmSupervisionAntProv::rgpProveedoresClick() {
    const bool servicios = ui->rbtServiciosMN->isChecked() || ui->rbtServiciosDlls->isChecked();
    const bool enDolares = ui->rbtBienesDlls->isChecked() || ui->rbtServiciosDlls->isChecked();
    TipoMoneda = enDolares ? QStringLiteral("Dólares") : QStringLiteral("Pesos");
    TipoProveedor = servicios ? QStringLiteral("Servicios") : QStringLiteral("Bienes");
    IDMoneda = func->IDMonedaPorTipo(TipoMoneda);
    btnLimpiarClick();
}

// The list's two heading rows for the currency: the applied document's group
// and the application's group, then the column headers.
void TfrmSupervisionAntProv::preparaLista() {
    const bool usd = dolares();
    const QString tipo = TipoProveedor.toUpper();
    const QString sufijo = usd ? QStringLiteral(" DLLS.") : QStringLiteral(" M.N.");
    const int corte = usd ? kDolares.fecha : kPesos.fecha;  // first column of the application
    QList<Encabezado> e{
        {0, COL_FECHA, QStringLiteral("PROVEEDORES DE ") + tipo + sufijo, 1, corte - COL_FECHA},
        {0, corte, QStringLiteral("APLICACIÓN DE ANT. PROV. DE ") + tipo + sufijo, 1, COL_PROVEEDOR - corte}};
    static const char *const pesos[] = {"FECHA", "FAC No.", "IMPORTE",  "IVA",   "RET. IVA", "RET. ISR",
                                        "TOTAL", "FECHA",   "DOC PAGO", "BANCO", "IMPORTE"};
    static const char *const dlls[] = {"FECHA",    "FAC No.", "DLLS", "T.CAMBIO", "FLUCT. CAMB.", "FECHA",
                                       "DOC PAGO", "BANCO",   "DLLS", "T.CAMBIO", "FLUCT. CAMB."};
    for (int c = 0; c < 11; ++c) e << Encabezado{1, COL_FECHA + c, QString::fromUtf8(usd ? dlls[c] : pesos[c])};
    const QList<int> anchos = usd ? QList<int>{10, 75, 70, 90, 60, 90, 75, 85, 100, 90, 60, 90, 0}
                                  : QList<int>{10, 75, 70, 90, 70, 62, 62, 90, 75, 90, 110, 90, 0};
    ModeloRejilla *m = PreparaRejilla(ui->grdAntProv, COL_COLUMNAS, 2, QString(), QString(), e, anchos);
    ui->grdAntProv->setColumnHidden(COL_PROVEEDOR, true);
    const QList<int> importes = usd ? QList<int>{3, 4, 5, 9, 10, 11} : QList<int>{3, 4, 5, 6, 7, 11};
    for (int c : importes) m->alineacion.insert(c, Qt::AlignRight);
    const ColumnasAplicacion a = usd ? kDolares : kPesos;
    PonBordes(ui->grdAntProv, [this, corte, a](int col, int fila) {
        if (fila == 0) {
            if (col == 0) return int(Todos);
            const int primera = col < corte ? COL_FECHA : corte, ultima = col < corte ? corte - 1 : COL_PROVEEDOR - 1;
            return Arriba | Abajo | (col == primera ? Izquierda : 0) | (col == ultima ? Derecha : 0);
        }
        if (fila == 1) return int(Todos);
        if (fila == 2) return int(Arriba);
        const bool total = FilasTotales.contains(fila) || FilasTotales.contains(fila - 1);
        return total && (col == a.importe || col == a.fluctuacion) ? Arriba | Abajo : 0;
    });
}

void TfrmSupervisionAntProv::btnLimpiarClick() {
    FilasTotales.clear();
    preparaLista();
    DejaRenglonVacio(ui->grdPolAntProv);
}

void TfrmSupervisionAntProv::btnEjecutarClick() {
    if (!LeeEntero(ui->edtEjercicio, Ejercicio) || !LeeEntero(ui->edtMes, Mes)) return;
    btnLimpiarClick();
    QuitaRenglones(ui->grdAntProv);
    if (dolares())
        CargarAnticiposDolares();
    else
        CargarAnticiposPesos();
    CargarPoliza();
    qv::ui::message(QStringLiteral("Póliza generada exitosamente"));
}

void TfrmSupervisionAntProv::cargarAnticipos(bool usd) {
    // The applications of the month's advances of the kind, by supplier and
    // document; an advance not applied yet has no row to show.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_anticipos_detalles WHERE tipoanticipo = :t "
                                   "AND year(fechaanticipo) = :y AND month(fechaanticipo) = :m AND idmoneda = :mon "
                                   "AND tipoproveedor = :tp AND idempresa = :e AND idanticipodetalle IS NOT NULL "
                                   "ORDER BY numproveedor, tipodocumento, numfactura, numremision, numrecibo, "
                                   "fechaanticipo, idanticipodetalle"));
    q.bind(QStringLiteral("t"), QStringLiteral("Proveedor"));
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("mon"), IDMoneda);
    q.bind(QStringLiteral("tp"), TipoProveedor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    const ColumnasAplicacion a = usd ? kDolares : kPesos;
    ModeloRejilla *m = Modelo(ui->grdAntProv);
    m->inicia();
    const auto num = [&q](const QString &c) { return q.field(c).asInt64(); };
    const auto txt = [&q](const QString &c) { return q.field(c).asString(); };
    const auto fecha = [&q](const QString &c) { return q.field(c).asDate().toString(QStringLiteral("dd/MM/yyyy")); };
    const auto positivo = [](qint64 v) { return v > 0 ? Importe(v) : QString(); };
    struct Sumas {
        qint64 importe = 0, fluctuacion = 0;
    } proveedor, general;
    QList<int> unionesTotal, unionesProveedor;
    const auto total = [&](const QString &etiqueta, const Sumas &s, const QString &quien) {
        const int f = m->agregaFila();
        m->ponCelda(a.etiqueta, f, etiqueta);
        m->ponCelda(a.importe, f, Importe(s.importe));
        if (usd) m->ponCelda(a.fluctuacion, f, Importe(s.fluctuacion));
        m->ponCelda(COL_PROVEEDOR, f, quien);
        m->ponNegrita(f, false, true);
        unionesTotal << f;
    };
    qint64 idProveedor = 0, idFactura = 0, idRemision = 0, idRecibo = 0;
    QString quien = QStringLiteral("0   ");
    for (; !q.eof(); q.next()) {
        if (num(QStringLiteral("idproveedor")) != idProveedor) {
            if (idProveedor != 0) total(QStringLiteral("Total por Proveedor"), proveedor, quien);
            proveedor = {};
            idProveedor = num(QStringLiteral("idproveedor"));
            quien = txt(QStringLiteral("numproveedor")) + QStringLiteral("   ") + txt(QStringLiteral("nomproveedor"));
            const int f = m->agregaFila();
            m->ponCelda(COL_FECHA, f, quien);
            m->ponCelda(COL_PROVEEDOR, f, quien);
            m->ponNegrita(f);
            unionesProveedor << f;
        }
        // A document receiving several applications in a row is listed once.
        const auto documento = [&](const char *id, qint64 &anterior, const char *sufijo, const char *campoFecha,
                                   const char *campoNumero, bool recibo) {
            const QString s = QString::fromLatin1(sufijo);
            const qint64 actual = num(QString::fromLatin1(id));
            if (actual <= 0 || actual == anterior) return;
            const int f = m->agregaFila();
            m->ponCelda(COL_FECHA, f, fecha(QString::fromLatin1(campoFecha)));
            m->ponCelda(COL_NUMERO, f, txt(QString::fromLatin1(campoNumero)));
            if (usd) {
                m->ponCelda(3, f, Importe(num(QStringLiteral("totalpagar") + s)));
                m->ponCelda(4, f,
                            recibo ? QStringLiteral("0.00") : tipoDeCambio(num(QStringLiteral("tipocambio") + s)));
                m->ponCelda(5, f, recibo ? QStringLiteral("0.00") : Importe(num(QStringLiteral("fluctuacion") + s)));
            } else {
                m->ponCelda(3, f, Importe(num(QStringLiteral("subtotal") + s)));
                m->ponCelda(4, f, Importe(num(QStringLiteral("iva") + s)));
                m->ponCelda(5, f, positivo(num(QStringLiteral("retiva") + s)));
                m->ponCelda(6, f, positivo(num(QStringLiteral("retisr") + s)));
                m->ponCelda(7, f, Importe(num(QStringLiteral("totalpagar") + s)));
            }
            m->ponCelda(COL_PROVEEDOR, f, quien);
        };
        documento("idfactura", idFactura, "fac", "fechafactura", "numfactura", false);
        documento("idremision", idRemision, "rem", "fecharemision", "numremision", false);
        documento("idrecibo", idRecibo, "rec", "fecharecibo", "numrecibo", true);
        int f = m->rowCount() - 1;
        if (!m->celda(a.importe, f).isEmpty()) {
            f = m->agregaFila();
            m->ponCelda(COL_PROVEEDOR, f, quien);
        }
        const QString tipoCheque = txt(QStringLiteral("tipocheque"));
        const QString clave = txt(QStringLiteral("clavecheque")) + QLatin1Char(' ');
        QString pago;
        if (tipoCheque == QLatin1String("Cheque"))
            pago = clave + txt(QStringLiteral("numcheque"));
        else if (tipoCheque == QLatin1String("Transferencia"))
            pago = clave + txt(QStringLiteral("mescheque")) + QStringLiteral(" - ") + txt(QStringLiteral("numcheque"));
        else if (tipoCheque == QStringLiteral("Tarjeta de Débito"))
            pago = clave + txt(QStringLiteral("numtarjeta"));
        const qint64 aplicado = num(QStringLiteral("cantidadpagada"));
        m->ponCelda(a.fecha, f, fecha(QStringLiteral("fechaanticipo")));
        m->ponCelda(a.documento, f, pago);
        m->ponCelda(a.banco, f, txt(QStringLiteral("nombancoch")));
        m->ponCelda(a.importe, f, Importe(aplicado));
        proveedor.importe += aplicado;
        general.importe += aplicado;
        if (usd) {
            const qint64 tc = num(QStringLiteral("tipocambio"));
            const qint64 fl = fluctuacionAnticipo(aplicado, tc);
            m->ponCelda(a.cambio, f, tipoDeCambio(tc));
            m->ponCelda(a.fluctuacion, f, Importe(fl));
            proveedor.fluctuacion += fl;
            general.fluctuacion += fl;
        }
        idFactura = num(QStringLiteral("idfactura"));
        idRemision = num(QStringLiteral("idremision"));
        idRecibo = num(QStringLiteral("idrecibo"));
    }
    total(QStringLiteral("Total por Proveedor"), proveedor, quien);
    total(QStringLiteral("Total de Anticipos aplicados"), general, QString());
    m->termina();
    for (int f : unionesProveedor) UneCeldas(ui->grdAntProv, f, COL_FECHA, COL_PROVEEDOR - COL_FECHA);
    for (int f : unionesTotal) UneCeldas(ui->grdAntProv, f, a.etiqueta, a.importe - a.etiqueta);
    MarcarRenglonesTotal();
}

void TfrmSupervisionAntProv::MarcarRenglonesTotal() {
    const int etiqueta = dolares() ? kDolares.etiqueta : kPesos.etiqueta;
    ModeloRejilla *m = Modelo(ui->grdAntProv);
    FilasTotales.clear();
    for (int f = m->filasFijas; f < m->rowCount(); ++f)
        if (m->celda(etiqueta, f).contains(QLatin1String("Total"), Qt::CaseInsensitive)) FilasTotales << f;
}

void TfrmSupervisionAntProv::CargarPoliza() {
    PonTitulo(ui->grdPolAntProv,
              QStringLiteral("PÓLIZA DE ANTICIPOS A PROVEEDORES %1 %2 %3")
                  .arg(TipoMoneda.toUpper(), ui->edtNomMes->text().toUpper(), ui->edtEjercicio->text()));
    // The applications of the month's advances to invoices: the invoice's
    // movements that name the advance as their reference.
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    PolizaRejilla::ConsultaResumen(QStringLiteral(
                        "FROM contabilidad conta JOIN anticipos anti ON conta.iddocumentoref = anti.idanticipo "
                        "JOIN proveedores prov ON prov.idproveedor = anti.idproveedor "
                        "WHERE conta.documento = 'Fac' AND conta.documentoref = 'Anti' AND conta.idempresa = :e "
                        "AND year(anti.fechaanticipo) = :y AND month(anti.fechaanticipo) = :m "
                        "AND anti.tipoanticipo = 'Proveedor' AND prov.tipoproveedor = :tp AND anti.idmoneda = :mon")));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), Ejercicio);
    q.bind(QStringLiteral("m"), Mes);
    q.bind(QStringLiteral("tp"), TipoProveedor);
    q.bind(QStringLiteral("mon"), IDMoneda);
    q.open();
    PolizaRejilla::LlenaResumen(*Modelo(ui->grdPolAntProv), q);
}

QStringList TfrmSupervisionAntProv::titulos(const QString &que) const {
    return {que + TipoProveedor.toUpper() + QLatin1Char(' ') + func->SimboloMoneda(TipoMoneda),
            QStringLiteral("EJERCICIO: %1    MES: %2").arg(Ejercicio).arg(Mes)};
}
