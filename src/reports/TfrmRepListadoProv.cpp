/*
 * Lists the firm's suppliers in a grid that can be previewed, printed or exported. The opener sets
 * TipoProveedor before the window is shown; showEvent carries it to the combo, whose later changes
 * write it back. btnEjecutarClick reads the whole query into memory, then writes the rows and puts
 * a coloured band where the type or the currency changes, which works because each sort order
 * begins with those two columns. The report and the export take what the grid holds, so the list
 * has to be run first.
 */
#include "reports/TfrmRepListadoProv.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepListadoProv.h"

#include <QMap>

#include <vector>

TfrmRepListadoProv *frmRepListadoProv = nullptr;

QV_REGISTRA_VENTANA(TfrmRepListadoProv, frmRepListadoProv, QV_MODO(TipoProveedor))

namespace {
// The headings, the widths and the texts of each supplier follow this count and one column order;
// a band spans all fifteen.
constexpr int kColumnasListadoProv = 15;
const QColor kColorGrupoListadoProv(216, 229, 248);
}  // namespace

TfrmRepListadoProv::TfrmRepListadoProv(QWidget *parent)
    : QWidget(parent, Qt::Window), ui(std::make_unique<Ui::TfrmRepListadoProv>()) {
    ui->setupUi(this);
    // Closing destroys the window, so it has to be created with new; the destructor then clears
    // the global pointer if it is still this window's.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepListadoProv::btnEjecutarClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepListadoProv::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepListadoProv::btnImprimirClick);
    connect(ui->btnXLS, &QPushButton::clicked, this, &TfrmRepListadoProv::btnXLSClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // This also catches a change made by setCurrentIndex in showEvent, not only one made by the
    // user.
    connect(ui->cbxTipoProveedor, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { TipoProveedor = t; });

    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    // For these two company keys the list shows nomproveedor as the name instead of joining its
    // parts, unless the surname order is chosen.
    EsRezeve = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");

    qv::ui::Grid *g = ui->grdProveedores;
    g->setColCount(kColumnasListadoProv);
    g->setRowCount(2);
    g->setRow(0, {QStringLiteral("No."), QStringLiteral("Nombre"), QStringLiteral("Tipo persona"),
                  QStringLiteral("RFC"), QStringLiteral("Calle"), QStringLiteral("No. Ext."),
                  QStringLiteral("No. Int."), QStringLiteral("Colonia"), QStringLiteral("C.P."),
                  QStringLiteral("Municipio o Localidad"), QStringLiteral("Estado"), QStringLiteral("País"),
                  QStringLiteral("Teléfono 1"), QStringLiteral("Teléfono 2"), QStringLiteral("Teléfono 3")});
    g->setFixedRows(1);
    g->setRowHeight(0, 30);
    const int anchos[kColumnasListadoProv] = {68, 330, 90, 110, 180, 64, 64, 150, 64, 150, 150, 100, 90, 90, 90};
    for (int c = 0; c < kColumnasListadoProv; ++c) {
        g->setColWidth(c, anchos[c]);
        // item() gives null for a cell that holds no item, hence the test.
        if (QTableWidgetItem *i = g->item(0, c)) i->setTextAlignment(Qt::AlignCenter);
    }
}

TfrmRepListadoProv::~TfrmRepListadoProv() {
    if (frmRepListadoProv == this) frmRepListadoProv = nullptr;
}

void TfrmRepListadoProv::showEvent(QShowEvent *event) {
    setWindowTitle(dbmAdministrativo->RazonSocial.toUpper() + QStringLiteral("  -  ") + Titulo());
    // MatchFixedString ignores case, so "BIENES" finds "Bienes". A type that the combo lacks gives
    // -1 and falls to entry 0.
    const int i = ui->cbxTipoProveedor->findText(TipoProveedor.trimmed(), Qt::MatchFixedString);
    ui->cbxTipoProveedor->setCurrentIndex(i >= 0 ? i : 0);
    QWidget::showEvent(event);
}

QString TfrmRepListadoProv::Titulo() const {
    return QStringLiteral("LISTADO DE PROVEEDORES DE ") + TipoProveedor.toUpper();
}

void TfrmRepListadoProv::btnEjecutarClick() {
    TipoProveedor = ui->cbxTipoProveedor->currentText();
    const QString tipo = TipoProveedor.trimmed().toUpper();
    const bool porTipo = !tipo.isEmpty() && tipo != QStringLiteral("TODOS");
    // Only this firm's suppliers: the list goes out under its name.
    QString sql = QStringLiteral(
        "SELECT numproveedor, nomproveedor, paterno, materno, nombre, rfc, tipopersona, tipoproveedor, domicilio, "
        "numinterior, numexterior, colonia, codigopostal, localidad, estado, pais, telefono1, telefono2, telefono3, "
        "idmoneda FROM vista_proveedores_datos_completos WHERE numproveedor > 0 AND idempresa = :e");
    if (porTipo) sql += QStringLiteral(" AND tipoproveedor = :t");
    // Type and currency lead in each order because the bands need their rows together; the chosen
    // option only sorts the suppliers within a currency.
    if (ui->rbtNombre->isChecked())
        sql += QStringLiteral(" ORDER BY tipoproveedor, idmoneda, nomproveedor");
    else if (ui->rbtNumero->isChecked())
        sql += QStringLiteral(" ORDER BY tipoproveedor, idmoneda, numproveedor");
    else
        sql += QStringLiteral(" ORDER BY tipoproveedor, idmoneda, paterno, materno, nombre");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    if (porTipo) q.bind(QStringLiteral("t"), TipoProveedor.trimmed());

    qv::ui::Grid *g = ui->grdProveedores;
    // The joined cells of the last run's bands are undone and the rows cut back to the heading, so
    // that a second run starts from the same state as the first.
    g->clearSpans();
    g->setRowCount(1);
    const auto fila = [g](const QStringList &textos) {
        const int r = g->addRow();
        g->setRow(r, textos);
        return r;
    };
    // Only cell 0 needs the colour and the bold type, since it is stretched over the whole row.
    // Note the argument order: setCellColor takes the column first, while item and setSpan take
    // the row first.
    const auto grupo = [&](const QString &texto) {
        const int r = fila({texto});
        g->setSpan(r, 0, 1, kColumnasListadoProv);
        g->setCellColor(0, r, kColorGrupoListadoProv);
        if (QTableWidgetItem *i = g->item(r, 0)) {
            QFont f = i->font();
            f.setBold(true);
            i->setFont(f);
        }
    };
    // The rows are read whole first: the currencies' names are looked up on
    // the same connection.
    struct Renglon {
        QString tipo;
        int moneda = 0;
        QStringList textos;
    };
    std::vector<Renglon> renglones;
    // Reads from the row on which q stands, so it is of use only inside the loop below.
    const auto texto = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    for (q.open(); !q.eof(); q.next()) {
        QString nombre;
        // The name is written the way the list is sorted: in surname order it begins with paterno
        // and materno. This test comes first and so wins over EsRezeve.
        if (ui->rbtApellido->isChecked())
            nombre = texto("paterno") + QLatin1Char(' ') + texto("materno") + QLatin1Char(' ') + texto("nombre");
        else if (EsRezeve)
            nombre = texto("nomproveedor");
        else
            nombre = texto("nombre") + QLatin1Char(' ') + texto("paterno") + QLatin1Char(' ') + texto("materno");
        renglones.push_back(
            {texto("tipoproveedor").trimmed().toUpper(),
             q.field(QStringLiteral("idmoneda")).asInteger(),
             {texto("numproveedor"), nombre, texto("tipopersona"), texto("rfc"), texto("domicilio"),
              texto("numexterior"), texto("numinterior"), texto("colonia"), texto("codigopostal"), texto("localidad"),
              texto("estado"), texto("pais"), texto("telefono1"), texto("telefono2"), texto("telefono3")}});
    }
    q.close();
    QMap<int, QString> monedas;
    QString tipoAnterior = tipo;
    int monedaAnterior = 0;
    for (const Renglon &r : renglones) {
        // When both change on the same supplier, the type's band stands above the currency's.
        if (r.tipo != tipoAnterior) grupo(QStringLiteral("PROVEEDORES DE ") + r.tipo);
        if (r.moneda != monedaAnterior) {
            // The index operator creates the entry that DescMonedaPorID is given to fill; the
            // contains test then keeps each currency to one lookup per run.
            if (!monedas.contains(r.moneda)) func->DescMonedaPorID(r.moneda, monedas[r.moneda]);
            grupo(monedas.value(r.moneda).toUpper());
        }
        fila(r.textos);
        tipoAnterior = r.tipo;
        monedaAnterior = r.moneda;
    }
    // With no suppliers, a blank row is left under the fixed heading.
    if (g->rowCount() == 1) g->addRow();
    g->setFixedRows(1);
    g->resizeRowsToContents();
    // resizeRowsToContents has also resized the heading, so its height is set again.
    g->setRowHeight(0, 30);
}

// The report is built anew for each preview or print, so it carries the date of that moment.
std::unique_ptr<ReporteRejilla> TfrmRepListadoProv::Reporte() const {
    auto r = std::make_unique<ReporteRejilla>(
        *ui->grdProveedores, ui->grdProveedores->fixedRows(),
        QStringList{ReporteRejilla::lineaFechaImpresion(Hoy()), dbmAdministrativo->RazonSocial.toUpper(), Titulo()});
    r->margenIzquierdo = 100;
    return r;
}

void TfrmRepListadoProv::btnVistaPreviaClick() {
    ReporteRejilla::conAviso([&] { Reporte()->vistaPrevia(this); });
}

void TfrmRepListadoProv::btnImprimirClick() {
    ReporteRejilla::conAviso([&] { Reporte()->imprime(this); });
}

void TfrmRepListadoProv::btnXLSClick() {
    const QString archivo =
        ReporteRejilla::archivoParaGuardar(this, QStringLiteral("LISTADO DE PROVEEDORES.xlsx"),
                                           QStringLiteral("Libro de Excel (*.xlsx)"), QStringLiteral("xlsx"));
    // An empty name means that no file was chosen, and nothing is written.
    if (archivo.isEmpty()) return;
    ReporteRejilla::conAviso([&] { ReporteRejilla::exportaExcel(*ui->grdProveedores, archivo, {}); });
}
