/*
 * Lists the company's customers in a grid that can be previewed, printed or exported to Excel. The
 * constructor lays out the fixed columns and decides from the company key how names are shown.
 * Ejecutar then builds the query from the chosen order, empties the grid below its heading and
 * refills it. Preview, print and export work on whatever the grid holds at that moment and don't
 * query again. The order chosen also decides how each name is put together, so the radio buttons
 * affect more than the sorting.
 */
#include "sales/reportes/TfrmRepListadoClientes.h"

#include "data/TdbmAdministrativo.h"
#include "platform/db/Query.h"
#include "platform/sheet/ModeloRejilla.h"
#include "shell/VentanasRegistro.h"
#include "ui_TfrmRepListadoClientes.h"

TfrmRepListadoClientes *frmRepListadoClientes = nullptr;

QV_REGISTRA_VENTANA(TfrmRepListadoClientes, frmRepListadoClientes, QV_MODO(Origen), QV_MODO(IDMoneda))

namespace {
// One title per column, in the order in which btnEjecutarClick builds each row. The 15 titles, the
// 15 widths in the constructor and the 15 values of a row correspond by position, so a column
// added or moved here has to be changed in all three.
const QStringList kTitulos{QStringLiteral("No."),          QStringLiteral("Nombre"),
                           QStringLiteral("Tipo persona"), QStringLiteral("RFC"),
                           QStringLiteral("Calle"),        QStringLiteral("No. Ext."),
                           QStringLiteral("No. Int."),     QStringLiteral("Colonia"),
                           QStringLiteral("C.P."),         QStringLiteral("Municipio o Localidad"),
                           QStringLiteral("Estado"),       QStringLiteral("País"),
                           QStringLiteral("Teléfono 1"),   QStringLiteral("Teléfono 2"),
                           QStringLiteral("Teléfono 3")};
}  // namespace

TfrmRepListadoClientes::TfrmRepListadoClientes(QWidget *parent)
    : MarcoReporte(parent), ui(std::make_unique<Ui::TfrmRepListadoClientes>()) {
    setWindowFlag(Qt::Window);
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->btnEjecutar, &QPushButton::clicked, this, &TfrmRepListadoClientes::btnEjecutarClick);
    connect(ui->btnCancelar, &QPushButton::clicked, this, &TfrmRepListadoClientes::btnCancelarClick);
    connect(ui->btnVistaPrevia, &QPushButton::clicked, this, &TfrmRepListadoClientes::btnVistaPreviaClick);
    connect(ui->btnImprimir, &QPushButton::clicked, this, &TfrmRepListadoClientes::btnImprimirClick);
    connect(ui->btnEnviarXLS, &QPushButton::clicked, this, &TfrmRepListadoClientes::btnEnviarXLSClick);
    connect(ui->btnSalir, &QPushButton::clicked, this, &QWidget::close);
    // The constructor reads the company from dbmAdministrativo, so that data module must exist
    // before the window is created. Upper-casing makes the comparison ignore how the key was
    // typed.
    const QString clave = dbmAdministrativo->ClaveEmpresa.toUpper();
    MuestraNomCliente = clave == QStringLiteral("VAZID") || clave == QStringLiteral("REZEVE");
    QList<Encabezado> encabezados;
    for (int c = 0; c < kTitulos.size(); ++c) encabezados << Encabezado{0, c, kTitulos[c]};
    ModeloRejilla *m = PreparaRejilla(ui->grdClientes, 15, 1, QString(), QString(), encabezados,
                                      {68, 330, 90, 90, 180, 64, 64, 150, 64, 150, 150, 100, 90, 90, 87});
    m->ponCentrada(0);
    // The function is asked per cell and answers for row 0 alone, so the heading gets a full frame
    // and the customer rows get none.
    PonBordes(ui->grdClientes, [](int, int fila) { return fila == 0 ? int(Todos) : 0; });
}

TfrmRepListadoClientes::~TfrmRepListadoClientes() {
    // The global is cleared only while it still points to this window; the test keeps a late
    // deletion from wiping the pointer to a newer one.
    if (frmRepListadoClientes == this) frmRepListadoClientes = nullptr;
}

void TfrmRepListadoClientes::btnEjecutarClick() {
    // Only this firm's customers: the list goes out under its name.
    QString sql = QStringLiteral(
        "SELECT numcliente, nomcliente, paterno, materno, nombre, rfc, tipopersona, domicilio, numinterior, "
        "numexterior, colonia, codigopostal, localidad, estado, pais, telefono1, telefono2, telefono3 "
        "FROM vista_clientes_datos_completos WHERE numcliente > 0 AND idempresa = :e");
    // Surname order is the fallback: it applies when neither Nombre nor Número is checked. The
    // same flag selects the ORDER BY branch and the way the name is written below.
    const bool apellido = !ui->rbNombre->isChecked() && !ui->rbNumero->isChecked();
    if (ui->rbNombre->isChecked())
        sql += QStringLiteral(" ORDER BY nomcliente, numcliente");
    else if (ui->rbNumero->isChecked())
        // "Número" lists the customers as they were registered; one without
        // a registration date goes last on either engine.
        sql += QStringLiteral(" ORDER BY CASE WHEN fecharegistro IS NULL THEN 1 ELSE 0 END, fecharegistro, numcliente");
    else
        sql += QStringLiteral(" ORDER BY paterno, materno, nombre, numcliente");
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    const auto texto = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).asString(); };
    ModeloRejilla *m = Modelo(ui->grdClientes);
    m->inicia();
    // Cuts the grid back to its heading, so the rows of an earlier run don't mix with the new
    // ones.
    m->recorta(1);
    for (q.open(); !q.eof(); q.next()) {
        QString nombre;
        // With paterno P, materno M and nombre N, surname order writes "P M N", so the text agrees
        // with the sort; the other orders write "N P M". Surname order is tested first and
        // therefore wins over MuestraNomCliente.
        if (apellido)
            nombre = texto("paterno") + u' ' + texto("materno") + u' ' + texto("nombre");
        else if (MuestraNomCliente)
            nombre = texto("nomcliente");
        else
            nombre = texto("nombre") + u' ' + texto("paterno") + u' ' + texto("materno");
        // Fields are fetched by name, so this follows kTitulos and not the SELECT, which names the
        // interior number before the exterior one.
        const QStringList fila{texto("numcliente"),   nombre,
                               texto("tipopersona"),  texto("rfc"),
                               texto("domicilio"),    texto("numexterior"),
                               texto("numinterior"),  texto("colonia"),
                               texto("codigopostal"), texto("localidad"),
                               texto("estado"),       texto("pais"),
                               texto("telefono1"),    texto("telefono2"),
                               texto("telefono3")};
        const int f = m->agregaFila();
        for (int c = 0; c < fila.size(); ++c) m->ponCelda(c, f, fila[c]);
    }
    q.close();
    // Only the heading is left when no customer was found; a blank row is added so that the grid
    // still has one below it.
    if (m->rowCount() == 1) m->agregaFila();
    m->termina();
    ui->grdClientes->resizeRowsToContents();
}

void TfrmRepListadoClientes::btnCancelarClick() {
    // Clears the listing alone; the window stays open with its chosen order, and Salir is the
    // button that closes it.
    DejaRenglonVacio(ui->grdClientes);
}

void TfrmRepListadoClientes::btnVistaPreviaClick() {
    VistaPrevia(ui->grdClientes, {QStringLiteral("LISTADO DE CLIENTES")}, true);
}

void TfrmRepListadoClientes::btnImprimirClick() {
    Imprime(ui->grdClientes, {QStringLiteral("LISTADO DE CLIENTES")}, true);
}

void TfrmRepListadoClientes::btnEnviarXLSClick() {
    // The save dialog proposes no name; cancelled, it writes nothing.
    ExportaExcel(ui->grdClientes, QString(), {});
}
