/*
 * Prints one invoice to a PDF: its rows are read from a database view into an in-memory table, and
 * a report template is filled from that table and exported. Problems with the folder, the template
 * or the data are found before the report is opened, and they come back as a false result with a
 * text in the error argument.
 */
#include "sales/facturacion/ImpresionFacturacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FilaConsulta.h"
#include "documents/FilasReporte.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "sales/ClienteVentanaVentas.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// The print query's columns that hold money, quantities and rates.
const QSet<QString> &columnasImporteFacturacion() {
    // Built on the first call and shared by later ones, hence the constant reference. A new
    // numeric column in the view has to be listed here to be treated as one.
    static const QSet<QString> c = {
        QStringLiteral("subtotal"),         QStringLiteral("porcentajeiva"),    QStringLiteral("iva"),
        QStringLiteral("porcentajeretiva"), QStringLiteral("porcentajeretisr"), QStringLiteral("subtotalantret"),
        QStringLiteral("retiva"),           QStringLiteral("retisr"),           QStringLiteral("importe"),
        QStringLiteral("importedescto"),    QStringLiteral("totalpagar"),       QStringLiteral("tipocambio"),
        QStringLiteral("fluctuacion"),      QStringLiteral("preciounitario"),   QStringLiteral("cantidad"),
        QStringLiteral("importedet"),       QStringLiteral("importedesctodet"), QStringLiteral("subtotaldet"),
        QStringLiteral("porcentajeivadet"), QStringLiteral("ivadet"),           QStringLiteral("subtotalantretdet"),
        QStringLiteral("retivadet"),        QStringLiteral("retisrdet"),        QStringLiteral("totalpagardet"),
        QStringLiteral("retenciones")};
    return c;
}

}  // namespace

// The path in archivo is set just before the export, so after a failed export it may name a file
// that wasn't written. Rely on it only when the result is true.
bool imprimeFacturacion(int idFactura, const QString &plantillaComun, const QString &carpeta, const QString &nombre,
                        QString &archivo, QString &error, const QString &plantillaPemex, const QString &imagenCBB,
                        const std::function<void(const report::Report &)> &vistaPrevia) {
    if (!QDir(carpeta).exists()) {
        error = QStringLiteral("No existe el directorio: ") + carpeta;
        return false;
    }
    // Declared outside the query's block because the report reads it later, when the query is
    // already gone.
    report::TableConnection datos;
    QString plantilla = plantillaComun;
    {
        db::Query q(func->Conexion(), QStringLiteral("SELECT * FROM vista_facturas_datos_completos WHERE idfactura = "
                                                     ":f AND idempresa = :e ORDER BY numfactura, idfacturadetalle"));
        q.bind(QStringLiteral("f"), idFactura);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        // The customer's name is taken from the first row, so the template must be chosen before
        // the rows are passed on to the table.
        q.open();
        if (!q.eof() && !plantillaPemex.isEmpty() && esPemexRefinacion(textoCampo(q, "nomclientecte")))
            plantilla = plantillaPemex;
        llenaFilasReporte(datos, q, columnasImporteFacturacion(), QStringLiteral("fechafactura"));
    }
    if (!QFileInfo::exists(plantilla)) {
        error = QStringLiteral("No existe la plantilla: ") + plantilla;
        return false;
    }
    if (datos.open() == 0) {
        error = QStringLiteral("No se encontró la factura a imprimir.");
        return false;
    }
    try {
        report::Report r;
        r.open(plantilla);
        r.setConnection(QStringLiteral("cxnFacturas"), &datos);
        if (!imagenCBB.isEmpty() && QFileInfo::exists(imagenCBB))
            r.setImageFile(QStringLiteral("Report2.MainPage"), QStringLiteral("imgCBB"), imagenCBB);
        archivo = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
        r.exportPdf(archivo, nombre);
        // The preview runs after the PDF is written and while the report and its data still exist;
        // it must not keep the reference. A ReportError thrown inside it also makes the whole call
        // return false.
        if (vistaPrevia) vistaPrevia(r);
    } catch (const report::ReportError &e) {
        error = e.message();
        return false;
    }
    return true;
}

}  // namespace qv::sales
