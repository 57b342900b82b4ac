/*
 * Draws the petty-cash documents picked in a list as blocks in one grid, which the preview, print
 * and Excel buttons then pass on. LlenarLista fills the list from the year box, and MostrarReporte
 * turns the selected rows into document ids or month numbers, reads the matching documents, then
 * reads each one's lines while it adds rows. Ejercicio is shared by the list and the report query,
 * so it is read from the box before either runs. The loop leaves IDCaja, Mes and NumCaja at the
 * last document drawn, and NombreArchivo builds the titles and the proposed file name from them.
 */
#include "payments/cajachica/TfrmRepCajaChica.h"

#include "accounting/polizas/CalculoGasto.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/sheet/ModeloRejilla.h"
#include "platform/sheet/ReporteRejilla.h"
#include "platform/ui/CapturaNumerica.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepCajaChica.h"

#include <QCloseEvent>

TfrmRepCajaChica *frmRepCajaChica = nullptr;

QV_REGISTRA_VENTANA(TfrmRepCajaChica, frmRepCajaChica)

namespace {

// The order here fixes the column numbers written out elsewhere: 2 is IMPORTE, 3 the percentage, 8
// TOTAL. Moving a title means changing kAnchosRep, the cells filled in MostrarReporte and the set
// of amount columns in btnEnviarXLSClick.
const QStringList kTitulosRep = {QStringLiteral("FAC No."),  QStringLiteral("DESCRIPCION"), QStringLiteral("IMPORTE"),
                                 QStringLiteral("%"),        QStringLiteral("IVA"),         QStringLiteral("SUBTOTAL"),
                                 QStringLiteral("RET. IVA"), QStringLiteral("RET. ISR"),    QStringLiteral("TOTAL")};
const QList<int> kAnchosRep = {65, 193, 80, 25, 70, 80, 55, 55, 82};
const QColor kCabeceraRep(0xBF, 0xCD, 0xDB);  // clGradientInactiveCaption

QString importeRep(qv::Currency c) {
    return qv::conMascara(c);
}

}  // namespace

TfrmRepCajaChica::TfrmRepCajaChica(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepCajaChica>()) {
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    // toggled fires both when "Todas" is switched on and when it is switched off, so this one
    // connection covers both ways of choosing.
    connect(ui->rbTodas, &QRadioButton::toggled, this, [this] { rgpTipoPeriodoClick(); });
    connect(ui->lbxNumCaja, &QListWidget::itemClicked, this, [this] { MostrarReporte(); });
    // The list is not refilled here, because that would clear the selection; the chosen rows are
    // looked up under the year now in the box.
    connect(ui->btnAplicar, &QPushButton::clicked, this, [this] {
        LeeEntero(ui->edtEjercicio, Ejercicio);
        MostrarReporte();
    });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, [this] { btnEnviarXLSClick(); });
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, [this] { btnVistaPreviaClick(); });
    connect(ui->btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(ui->btnSalir, &QPushButton::clicked, this, [this] { close(); });
    // LlenarLista stores the year again and turns a blank box into 0, in which case the focus
    // stays on the year.
    qv::ui::onEnter(ui->edtEjercicio, [this] {
        LeeEntero(ui->edtEjercicio, Ejercicio);
        LlenarLista();
        if (Ejercicio > 0) ui->lbxNumCaja->setFocus();
    });
    // With multiple selection each click adds or removes one row, and the click handler redraws
    // the report from the whole selection, not just from the row clicked.
    ui->lbxNumCaja->setSelectionMode(QAbstractItemView::MultiSelection);
    ModeloRejilla *m = PreparaRejilla(ui->grdCajas, kTitulosRep.size(), 3, QString(), QString(), {}, kAnchosRep);
    for (int c = 2; c < kTitulosRep.size(); ++c) m->alineacion.insert(c, Qt::AlignRight);
    PonBordes(ui->grdCajas, [](int, int) { return int(Todos); });
    // The fuel subaccount is searched for under its major account, so without the major the id
    // stays 0, and MostrarReporte then leaves no line out.
    const int admvos = func->IDCuentaPorNomFijo(QStringLiteral("GASTOS ADMINISTRATIVOS"));
    idGasolinaExenta_ =
        admvos > 0 ? func->IDSubCuentaPorNomFijo(admvos, QStringLiteral("Gasolina y aceites Exenta")) : 0;
    LayoutVacio();
}

TfrmRepCajaChica::~TfrmRepCajaChica() = default;

QTableView *TfrmRepCajaChica::Rejilla() const {
    return ui->grdCajas;
}

// Draws the grid's resting state: a title row, a total row, the column headers and one blank row.
// The first two rows are merged over all nine columns once the model is finished.
void TfrmRepCajaChica::LayoutVacio() {
    ModeloRejilla *m = Modelo(ui->grdCajas);
    m->inicia();
    m->recorta(0);
    for (int f = 0; f < 4; ++f) m->agregaFila();
    m->ponCelda(0, 0, QStringLiteral("Caja Chica No. "));
    m->ponCelda(0, 1, QStringLiteral("Total Caja: "));
    for (int c = 0; c < kTitulosRep.size(); ++c) m->ponCelda(c, 2, kTitulosRep[c]);
    m->ponFondo(2, 0, kTitulosRep.size() - 1, kCabeceraRep);
    m->termina();
    UneCeldas(ui->grdCajas, 0, 0, kTitulosRep.size());
    UneCeldas(ui->grdCajas, 1, 0, kTitulosRep.size());
}

void TfrmRepCajaChica::FormShow() {
    ui->lblTipoPeriodo->setText(QStringLiteral("No. Caja"));
    ui->rbTodas->setChecked(true);
    const QDate hoy = Hoy();
    // A year or month below 1 counts as not set and is replaced by today's.
    if (Ejercicio < 1) Ejercicio = hoy.year();
    if (Mes < 1) Mes = hoy.month();
    ui->edtEjercicio->setText(QString::number(Ejercicio));
    // Called directly because setChecked emits toggled only when the state changes; with "Todas"
    // already on, the list would otherwise stay unfilled.
    rgpTipoPeriodoClick();
    ui->edtEjercicio->setFocus();
}

void TfrmRepCajaChica::rgpTipoPeriodoClick() {
    ui->lblTipoPeriodo->setText(ui->rbTodas->isChecked() ? QStringLiteral("No. Caja") : QStringLiteral("Mes"));
    LlenarLista();
}

// Besides filling the list, this overwrites Ejercicio with the year in the box, 0 when it is
// blank, and drops the current selection. By month it lists 1 to 12 without touching the database.
void TfrmRepCajaChica::LlenarLista() {
    int ejercicio = 0;
    if (!ui->edtEjercicio->text().trimmed().isEmpty()) ejercicio = qv::ui::enteroDe(ui->edtEjercicio);
    Ejercicio = ejercicio;
    ui->lbxNumCaja->clear();
    if (!ui->rbTodas->isChecked()) {
        for (int m = 1; m <= 12; ++m) ui->lbxNumCaja->addItem(QString::number(m));
        return;
    }
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT mes, numcajachica FROM vista_caja_chica WHERE idempresa = "
                                                     ":e AND idsucursal = :s AND ejercicio = :a AND tipocaja = 'Caja' "
                                                     "ORDER BY mes, numcajachica"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("a"), ejercicio);
    // Each row reads month, hyphen, number: document 2 of May becomes "5-2". IDCajaDeRenglon takes
    // that same text apart again, so the two must change together.
    for (q.open(); !q.eof(); q.next())
        ui->lbxNumCaja->addItem(q.field(QStringLiteral("mes")).asString() + QStringLiteral("-") +
                                q.field(QStringLiteral("numcajachica")).asString());
}

// Splits at the first hyphen: "5-2" gives mes 5 and numcajachica 2, which are looked up with the
// current company and Ejercicio. It returns 0 when there is no hyphen or no row matches, and the
// caller skips that entry.
int TfrmRepCajaChica::IDCajaDeRenglon(const QString &texto) const {
    const int guion = texto.indexOf(u'-');
    if (guion < 0) return 0;
    qv::db::Query q(func->Conexion(), QStringLiteral("SELECT idcajachica FROM vista_caja_chica WHERE idempresa = :e "
                                                     "AND numcajachica = :n AND ejercicio = :a AND mes = :m AND "
                                                     "tipocaja = 'Caja' AND idchofer = 0"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("n"), texto.mid(guion + 1).trimmed().toInt());
    q.bind(QStringLiteral("a"), Ejercicio);
    q.bind(QStringLiteral("m"), texto.left(guion).trimmed().toInt());
    q.open();
    return q.eof() ? 0 : int(q.field(QStringLiteral("idcajachica")).asInt64());
}

void TfrmRepCajaChica::MostrarReporte() {
    // The chosen documents (or months), bound one by one.
    QList<int> elegidos;
    for (QListWidgetItem *it : ui->lbxNumCaja->selectedItems()) {
        if (ui->rbTodas->isChecked()) {
            const int id = IDCajaDeRenglon(it->text());
            if (id > 0) elegidos << id;
        } else {
            elegidos << it->text().toInt();
        }
    }
    // The same statement serves both modes; only the column tested against the chosen numbers
    // differs, idcajachica or mes.
    QString sql = QStringLiteral(
        "SELECT idcajachica, mes, numcajachica, numchofer, nomchofer FROM vista_caja_chica "
        "WHERE idempresa = :e AND idsucursal = :s AND ejercicio = :a AND ");
    sql += ui->rbTodas->isChecked() ? QStringLiteral("idcajachica") : QStringLiteral("mes");
    QStringList marcas;
    // One named parameter is made per chosen number, so two selected months give "mes IN (:k0,
    // :k1)". With nothing chosen the list becomes "IN (0)", since standard SQL does not accept
    // empty parentheses.
    for (int i = 0; i < elegidos.size(); ++i) marcas << QStringLiteral(":k%1").arg(i);
    sql += QStringLiteral(" IN (") + (marcas.isEmpty() ? QStringLiteral("0") : marcas.join(QStringLiteral(", "))) +
           QStringLiteral(") ORDER BY mes, numcajachica, numchofer");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("a"), Ejercicio);
    for (int i = 0; i < elegidos.size(); ++i) q.bind(QStringLiteral("k%1").arg(i), elegidos[i]);

    // The documents first: one query open at a time on the connection.
    struct Documento {
        int id, mes, numero;
        QString numChofer, nomChofer;
    };
    QList<Documento> documentos;
    for (q.open(); !q.eof(); q.next())
        documentos << Documento{int(q.field(QStringLiteral("idcajachica")).asInt64()),
                                int(q.field(QStringLiteral("mes")).asInt64()),
                                int(q.field(QStringLiteral("numcajachica")).asInt64()),
                                q.field(QStringLiteral("numchofer")).asString().trimmed(),
                                q.field(QStringLiteral("nomchofer")).asString().trimmed()};
    q.close();

    ModeloRejilla *m = Modelo(ui->grdCajas);
    QuitaRenglones(ui->grdCajas);
    m->inicia();
    // One row is kept and blanked because the first document writes its title there instead of
    // adding a row.
    m->recorta(1);
    for (int c = 0; c < kTitulosRep.size(); ++c) m->ponCelda(c, 0, QString());
    const int columnas = kTitulosRep.size();
    // Rows to merge once the grid is complete: the first number is the row, the second is 0 for a
    // title and 1 for a total.
    QList<std::pair<int, int>> uniones;
    bool primero = true;
    for (const Documento &doc : documentos) {
        // These members are overwritten on each pass, so after the loop they describe the last
        // document. If none was found they keep their earlier values.
        IDCaja = doc.id;
        Mes = doc.mes;
        NumCaja = doc.numero;
        // A document with two listed lines takes rows 0 to 5: title, headers, two lines, total and
        // a blank row. The next title then lands on row 6.
        const int titulo = primero ? 0 : m->agregaFila();
        primero = false;
        const QString caja =
            QStringLiteral("Caja Chica No. ") + QString::number(Mes) + QStringLiteral(" - ") + QString::number(NumCaja);
        const QString chofer = (doc.numChofer + QStringLiteral(" ") + doc.nomChofer).trimmed();
        const QString &numChofer = doc.numChofer;
        // A blank or "0" driver number means the document belongs to no driver, and the title then
        // shows only month and number.
        m->ponCelda(0, titulo,
                    numChofer.isEmpty() || numChofer == u"0" ? caja : chofer + QStringLiteral("    ") + caja);
        m->ponNegrita(titulo);
        uniones << std::make_pair(titulo, 0);
        const int cabecera = m->agregaFila();
        for (int c = 0; c < columnas; ++c) m->ponCelda(c, cabecera, kTitulosRep[c]);
        m->ponFondo(cabecera, 0, columnas - 1, kCabeceraRep);
        qv::Currency suma;
        qv::db::Query d(func->Conexion(), QStringLiteral("SELECT * FROM vista_caja_chica_detalles WHERE idcajachica = "
                                                         ":c ORDER BY idcajachicadetalle"));
        d.bind(QStringLiteral("c"), IDCaja);
        for (d.open(); !d.eof(); d.next()) {
            // A fuel line is skipped before its row is added and before suma grows, so the total
            // shown equals the sum of the lines shown.
            if (idGasolinaExenta_ > 0 && d.field(QStringLiteral("idcuentacontable")).asInt64() == idGasolinaExenta_)
                continue;
            const int f = m->agregaFila();
            const qv::Currency total = d.field(QStringLiteral("total")).asCurrency();
            m->ponCelda(0, f, d.field(QStringLiteral("numfacturacaja")).asString());
            m->ponCelda(1, f, d.field(QStringLiteral("descripcion")).asString());
            // IMPORTE takes the field subtotal, while the column headed SUBTOTAL takes
            // subtotalantret; the field names do not follow the headings.
            m->ponCelda(2, f, importeRep(d.field(QStringLiteral("subtotal")).asCurrency()));
            m->ponCelda(
                3, f, CalculoGasto::TextoPorcentaje(d.field(QStringLiteral("porcentajeiva")).asCurrency().toDouble()));
            m->ponCelda(4, f, importeRep(d.field(QStringLiteral("iva")).asCurrency()));
            m->ponCelda(5, f, importeRep(d.field(QStringLiteral("subtotalantret")).asCurrency()));
            m->ponCelda(6, f, importeRep(d.field(QStringLiteral("retiva")).asCurrency()));
            m->ponCelda(7, f, importeRep(d.field(QStringLiteral("retisr")).asCurrency()));
            m->ponCelda(8, f, importeRep(total));
            suma += total;
        }
        const int pie = m->agregaFila();
        m->ponCelda(0, pie, QStringLiteral("Total Caja: "));
        m->ponCelda(8, pie, importeRep(suma));
        m->ponNegrita(pie);
        uniones << std::make_pair(pie, 1);
        m->agregaFila();
    }
    while (m->rowCount() < 2) m->agregaFila();
    // With no documents there are still two rows, so one row remains below the single fixed one.
    m->filasFijas = 1;
    m->termina();
    // A title spans all nine columns. A total spans only the first eight, which keeps column 8
    // free for the amount.
    for (const auto &[fila, tipo] : uniones) UneCeldas(ui->grdCajas, fila, 0, tipo == 0 ? columnas : columnas - 1);
}

// Mes and Ejercicio are kept, and so is the selection in the list; only the grid and the document
// ids are reset.
void TfrmRepCajaChica::btnCancelarClick() {
    QuitaRenglones(ui->grdCajas);
    LayoutVacio();
    IDCaja = NumCaja = 0;
    ui->edtEjercicio->setFocus();
}

QString TfrmRepCajaChica::NombreArchivo() const {
    return QStringLiteral("CAJA CHICA No. ") + QString::number(Mes) + QStringLiteral(" - ") + QString::number(NumCaja) +
           QStringLiteral(" del ") + QString::number(Ejercicio);
}

QStringList TfrmRepCajaChica::Titulos() const {
    return {NombreArchivo()};
}

void TfrmRepCajaChica::btnEnviarXLSClick() {
    // The amount columns for the export; column 3 is left out because it holds a percentage.
    const QSet<int> importes{2, 4, 5, 6, 7, 8};
    if (!ArchivoExcel) {
        ExportaExcel(ui->grdCajas, NombreArchivo(), importes);
        return;
    }
    // When ArchivoExcel is set it supplies the path, and an empty answer cancels the export.
    // ArchivoExportado is assigned after the export call, so an exception there leaves it
    // unchanged.
    const QString archivo = ArchivoExcel(NombreArchivo());
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] {
        ReporteRejilla::exportaExcel(*ui->grdCajas, archivo, importes);
        ArchivoExportado = archivo;
    });
}

void TfrmRepCajaChica::btnVistaPreviaClick() {
    VistaPrevia(ui->grdCajas, Titulos());
}

void TfrmRepCajaChica::btnImprimirClick() {
    Imprime(ui->grdCajas, Titulos());
}
