/*
 * Turns a stored waybill into two tables of finished text and exports them through a report
 * template as a PDF. leeCartaPorte reads the remission, then its freight record, then its
 * packages, and filaDe makes each freight or package record a row of named columns.
 * imprimeCartaPorte only needs the filled tables, so it does not care where their rows came from.
 * The freight queries are shared objects, closed before and after each use.
 */
#include "freight/ImpresionCartaPorte.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/Tqry.h"
#include "documents/TablaImpresion.h"
#include "platform/db/Query.h"
#include "platform/money/AmountText.h"
#include "platform/money/Currency.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace qv::freight {

namespace {

// The stored columns that hold amounts, weights and volumes.
const QSet<QString> &columnasImporte() {
    // Names are matched exactly, case included; a column missing from this set is printed through
    // textoImpreso, without the amount mask.
    static const QSet<QString> c = {QStringLiteral("subtotal"),     QStringLiteral("iva"),
                                    QStringLiteral("retiva"),       QStringLiteral("retisr"),
                                    QStringLiteral("totalpagar"),   QStringLiteral("subtotalantret"),
                                    QStringLiteral("tarifarec"),    QStringLiteral("tarifaent"),
                                    QStringLiteral("cuotaconv"),    QStringLiteral("peso"),
                                    QStringLiteral("pesoest"),      QStringLiteral("volumen"),
                                    QStringLiteral("valordec"),     QStringLiteral("flete"),
                                    QStringLiteral("seguro"),       QStringLiteral("recoleccion"),
                                    QStringLiteral("entrega"),      QStringLiteral("maniobrasc"),
                                    QStringLiteral("maniobrasd"),   QStringLiteral("autopistas"),
                                    QStringLiteral("libramientos"), QStringLiteral("transbordadores"),
                                    QStringLiteral("otros")};
    return c;
}

// Every column of the open query as one row.
FilaCartaPorte filaDe(const db::Query &q) {
    FilaCartaPorte f;
    const QStringList nombres = q.fieldNames();
    for (int i = 0; i < nombres.size(); ++i) {
        const QString &n = nombres[i];
        const db::Field v = q.field(n);
        // A null amount becomes a masked zero and any other null an empty text, so the row keeps
        // one value per column whatever the record holds.
        if (v.isNull())
            columnasImporte().contains(n) ? f.agrega(n, Currency()) : f.agrega(n, QString());
        else if (columnasImporte().contains(n))
            f.agrega(n, v.asCurrency());
        else if (n == QStringLiteral("fecharemision"))
            f.agrega(n, v.asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
        else
            f.agrega(n, documents::textoImpreso(q, i));
    }
    return f;
}

}  // namespace

void FilaCartaPorte::agrega(const QString &columna, Currency valor) {
    columnas_.append({columna, report::DataType::Currency});
    // cuotaconv is masked with 4, the other amounts with 2. Column and value are appended
    // together, so the same position in both lists belongs to the same column.
    valores_ << conMascara(valor, columna == QStringLiteral("cuotaconv") ? 4 : 2);
}

void FilaCartaPorte::agrega(const QString &columna, const QString &valor) {
    columnas_.append({columna, report::DataType::String});
    valores_ << valor;
}

void DatosCartaPorte::agregaEncabezado(const FilaCartaPorte &f) {
    // Later rows pass only their values, so they need the same columns in the same order as the
    // first.
    if (encabezado.open() == 0) encabezado.setColumns(f.columnas());
    encabezado.addRow(f.valores());
}

void DatosCartaPorte::agregaBulto(const FilaCartaPorte &f) {
    if (bultos.open() == 0) bultos.setColumns(f.columnas());
    bultos.addRow(f.valores());
}

bool leeCartaPorte(int idRemision, DatosCartaPorte &datos) {
    int idTransporte = 0;
    QString letra;
    {
        // Company and type are checked here because the freight query below is bound with the
        // remission id alone.
        db::Query r(func->Conexion(), QStringLiteral("SELECT totalpagarletra FROM remisiones WHERE idremision = :r "
                                                     "AND idempresa = :e AND tiporemision = 'Cliente'"));
        r.bind(QStringLiteral("r"), idRemision);
        r.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        r.open();
        if (r.eof()) return false;
        letra = r.field(QStringLiteral("totalpagarletra")).asString();
    }
    db::Query &rem = qry->TransportesRem;
    // The query is shared through qry and may still be open from an earlier reading, so it is
    // closed before the new id is bound.
    rem.close();
    rem.bind(QStringLiteral("pIDRemision"), idRemision);
    rem.open();
    if (rem.eof()) {
        rem.close();
        return false;
    }
    // The row and idtransporte are both read before the close below, while the record is still
    // current.
    FilaCartaPorte f = filaDe(rem);
    f.agrega(QStringLiteral("totalpagarletra"), letra);
    idTransporte = rem.field(QStringLiteral("idtransporte")).isNull()
                       ? 0
                       : int(rem.field(QStringLiteral("idtransporte")).asInteger());
    rem.close();
    datos.agregaEncabezado(f);
    db::Query &det = qry->TransportesDet;
    det.close();
    det.bind(QStringLiteral("pIDTransporte"), idTransporte);
    for (det.open(); !det.eof(); det.next()) datos.agregaBulto(filaDe(det));
    det.close();
    return true;
}

bool imprimeCartaPorte(DatosCartaPorte &datos, const QString &plantilla, const QString &carpeta, const QString &serie,
                       qint64 numero, const QString &emisor, QString &archivo, QString &error) {
    if (!QFileInfo::exists(plantilla)) {
        error = QStringLiteral("No existe la plantilla: ") + plantilla;
        return false;
    }
    // An empty path needs its own test: QDir takes it as the working directory, which exists, and
    // the PDF would be written there.
    if (carpeta.trimmed().isEmpty() || !QDir(carpeta).exists()) {
        error = QStringLiteral("No existe el directorio: ") + carpeta;
        return false;
    }
    // Series " A " with number 15 gives "Carta Porte - A15".
    const QString nombre = QStringLiteral("Carta Porte - ") + serie.trimmed() + QString::number(numero);
    try {
        report::Report r;
        r.open(plantilla);
        // The report holds pointers to these tables, so datos must outlive the export.
        r.setConnection(QStringLiteral("cxnTransportes"), &datos.encabezado);
        r.setConnection(QStringLiteral("cxnTransportesDet"), &datos.bultos);
        r.setParameter(QStringLiteral("EmisorNombre"), emisor.trimmed());
        archivo = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
        r.exportPdf(archivo, nombre);
    } catch (const report::ReportError &e) {
        error = e.message();
        // The path was set before the export, so it is emptied here to keep a failed call from
        // naming a PDF.
        archivo.clear();
        return false;
    }
    return true;
}

}  // namespace qv::freight
