/*
 * Prints one stored quotation to PDF: a view's rows are copied into an in-memory table, and a
 * template is rendered over that table. The template and the folder are checked before the
 * database is read, so a wrong path costs no query. Those checks, an empty result and a
 * ReportError all come back as false with the reason in `error`. The query runs outside the try
 * block, so an error it throws passes to the caller.
 */
#include "sales/cotizacion/ImpresionCotizacion.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FilasReporte.h"
#include "platform/db/Query.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

// Names of the sales documents' library used here.
using namespace qv::documents;

namespace qv::sales {

namespace {

// The columns of the view that hold money, quantities and rates.
const QSet<QString> &columnasImporteCotizacion() {
    // Built on the first call and handed out by reference afterwards. A money or rate column newly
    // added to the view has to be listed here as well to be passed on as an amount.
    static const QSet<QString> c = {QStringLiteral("importe"),
                                    QStringLiteral("importedescto"),
                                    QStringLiteral("subtotal"),
                                    QStringLiteral("iva"),
                                    QStringLiteral("ieps"),
                                    QStringLiteral("retiva"),
                                    QStringLiteral("retisr"),
                                    QStringLiteral("totalpagar"),
                                    QStringLiteral("subtotalantret"),
                                    QStringLiteral("tipocambio"),
                                    QStringLiteral("porcentajeiva"),
                                    QStringLiteral("preciounitario"),
                                    QStringLiteral("cantidad"),
                                    QStringLiteral("importedet"),
                                    QStringLiteral("importedesctodet"),
                                    QStringLiteral("subtotaldet"),
                                    QStringLiteral("porcentajeivadet"),
                                    QStringLiteral("ivadet"),
                                    QStringLiteral("subtotalantretdet"),
                                    QStringLiteral("porcentajeretivadet"),
                                    QStringLiteral("porcentajeretisrdet"),
                                    QStringLiteral("retivadet"),
                                    QStringLiteral("retisrdet"),
                                    QStringLiteral("iepsdet"),
                                    QStringLiteral("totalpagardet"),
                                    QStringLiteral("descprontopago")};
    return c;
}

}  // namespace

bool imprimeCotizacion(int idCotizacion, const QString &plantilla, const QString &carpeta, const QString &serie,
                       int numero, QString &archivo, QString &error) {
    if (!QFileInfo::exists(plantilla)) {
        error = QStringLiteral("No existe la plantilla: ") + plantilla;
        return false;
    }
    if (!QDir(carpeta).exists()) {
        error = QStringLiteral("No existe el directorio: ") + carpeta;
        return false;
    }
    // Declared ahead of the query's block and of the report, because the report is given its
    // address and must find it alive until the export ends.
    report::TableConnection datos;
    {
        // The company filter keeps another company's quotation from being printed by its id alone.
        // Ordering by the detail's id fixes the order of the printed lines.
        db::Query q(func->Conexion(), QStringLiteral("SELECT * FROM vista_cotizaciones_datos_completos "
                                                     "WHERE idcotizacion = :c AND idempresa = :e "
                                                     "ORDER BY idcotizaciondetalle"));
        q.bind(QStringLiteral("c"), idCotizacion);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        llenaFilasReporte(datos, q, columnasImporteCotizacion(), QStringLiteral("fechacotizacion"));
    }
    // Zero is taken as no rows: an unknown id, or one stored under another company.
    if (datos.open() == 0) {
        error = QStringLiteral("No se encontró la cotización a imprimir.");
        return false;
    }
    try {
        report::Report r;
        r.open(plantilla);
        r.setConnection(QStringLiteral("cxnCotizaciones"), &datos);
        // Series "A " and number 15 give "Cotizacion - A15.pdf". The path is set before the
        // export, so `archivo` is filled even when the export then fails.
        archivo = QDir(carpeta).filePath(QStringLiteral("Cotizacion - ") + serie.trimmed() + QString::number(numero) +
                                         QStringLiteral(".pdf"));
        r.exportPdf(archivo, QStringLiteral("Cotizacion - ") + serie.trimmed() + QString::number(numero));
    } catch (const report::ReportError &e) {
        error = e.message();
        return false;
    }
    return true;
}

}  // namespace qv::sales
