/*
 * Looks up waybills for a load report, then reads, saves and prints such reports. guiasDeNumeros
 * and leeInforme both turn rows into GuiaInforme through guiaInformeDe, and totalesInforme adds up
 * the result. guardaInforme first asks rechazoInforme for a reason to refuse, then writes the
 * header and its details in one transaction. Printing does not use those structures: it reads the
 * detail view again and passes its columns to the report by name. Company and branch come from the
 * shared dbmAdministrativo, which must be set beforehand.
 */
#include "reports/InformeCarga.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "documents/FormatoReporte.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/report/DataConnection.h"
#include "platform/report/Report.h"
#include "platform/report/TemplatePath.h"

#include <QHash>
#include <QSet>

namespace qv::reports {

// When set, guardaInforme calls it with the index of each waybill before writing that detail, and
// true makes the save fail there. Left empty, it has no effect.
std::function<bool(int)> FallaGuardadoInforme;

namespace {

// The number shown and the number finally saved are both drawn from this table and column; using
// another pair in one place would make them disagree.
const QString kTablaInformes = QStringLiteral("informe carga");
const QString kColumnaNumInforme = QStringLiteral("numinforme");

// ":x0, :x1, ..." for a list bound value by value.
QString marcadoresInforme(const QString &prefijo, qsizetype n) {
    // For the prefix "n" and 3 values it gives ":n0, :n1, :n2", and callers must bind the same
    // names. With no values it gives an empty text, and "IN ()" is not valid SQL, so both callers
    // turn away an empty list first.
    QStringList m;
    for (qsizetype k = 0; k < n; ++k) m << QStringLiteral(":%1%2").arg(prefijo).arg(k);
    return m.join(QStringLiteral(", "));
}

// The amounts by collection type: the texts are compared as they are stored.
void ponCobroInforme(GuiaInforme &g, const QString &tipoCobro, qv::Currency total) {
    // A type that matches none of the three leaves these amounts as they were, so the waybill adds
    // nothing to the collection totals, though its freight and tax still count.
    if (tipoCobro == QLatin1String("Por cobrar"))
        g.porCobrar = total;
    else if (tipoCobro == QLatin1String("Al Regreso"))
        g.alRegreso = total;
    else if (tipoCobro == QLatin1String("Pagado"))
        g.pagado = total;
}

// Reads the current row without moving the query. The destination's column is a parameter because
// the two views queried here keep it under different names; the other columns must have the same
// names in both.
GuiaInforme guiaInformeDe(const db::Query &q, const char *destino) {
    GuiaInforme g;
    g.idFactura = q.field(QStringLiteral("idfactura")).asInteger();
    g.numFactura = q.field(QStringLiteral("numfactura")).asInt64();
    g.remitente = q.field(QStringLiteral("nomremitente")).asString();
    g.consignatario = q.field(QStringLiteral("nomdestinatario")).asString();
    g.destino = q.field(QString::fromLatin1(destino)).asString();
    g.valor = q.field(QStringLiteral("valordeclarado")).asCurrency();
    g.seguro = q.field(QStringLiteral("seguro")).asCurrency();
    g.flete = q.field(QStringLiteral("flete")).asCurrency();
    g.iva = q.field(QStringLiteral("iva")).asCurrency();
    ponCobroInforme(g, q.field(QStringLiteral("nomtipocobro")).asString(),
                    q.field(QStringLiteral("totalpagar")).asCurrency());
    return g;
}

db::Connection &conexionInforme() {
    return dbmAdministrativo->cnnAdministrativo;
}

// The columns of the report's rows that hold amounts or dates, printed as
// the grid shows them.
const QSet<QString> &columnasImporteInforme() {
    // Membership decides three things in preparaImpresionInforme: the column's type, its format
    // and whether it gets a "Total_" parameter. The names must match the view's field names
    // exactly, capitals included.
    static const QSet<QString> c{QStringLiteral("subtotal"),       QStringLiteral("iva"),
                                 QStringLiteral("totalpagar"),     QStringLiteral("retiva"),
                                 QStringLiteral("valordeclarado"), QStringLiteral("flete"),
                                 QStringLiteral("seguro"),         QStringLiteral("recoleccion"),
                                 QStringLiteral("entrega"),        QStringLiteral("maniobrasc"),
                                 QStringLiteral("maniobrasd"),     QStringLiteral("autopistas"),
                                 QStringLiteral("libramientos"),   QStringLiteral("transbordadores"),
                                 QStringLiteral("otros"),          QStringLiteral("porcobrar"),
                                 QStringLiteral("alregreso"),      QStringLiteral("pagado")};
    return c;
}
const QSet<QString> &columnasFechaInforme() {
    // Columns listed here are printed as a day without the time; a date column left out would be
    // printed as plain text.
    static const QSet<QString> c{QStringLiteral("fecha"), QStringLiteral("fechafactura"),
                                 QStringLiteral("fechacreado")};
    return c;
}

}  // namespace

// The declared value is not added up. An empty list gives the totals of a new TotalesInforme.
TotalesInforme totalesInforme(const QList<GuiaInforme> &guias) {
    TotalesInforme t;
    for (const GuiaInforme &g : guias) {
        t.seguro += g.seguro;
        t.flete += g.flete;
        t.porCobrar += g.porCobrar;
        t.alRegreso += g.alRegreso;
        t.pagado += g.pagado;
        t.iva += g.iva;
    }
    return t;
}

// Gives the waybills that can go on the report, in order of number rather than in the order asked
// for. Numbers not found are left out without a notice, so a caller who needs to report them must
// compare the lists. Waybills held by another report are left out too, with a text in `ajenas`
// unless it is null.
QList<GuiaInforme> guiasDeNumeros(const QList<qint64> &numeros, int idInforme, QStringList *ajenas) {
    QList<qint64> unicos;
    // Repeated numbers would just add needless markers to the query.
    for (qint64 n : numeros)
        if (!unicos.contains(n)) unicos << n;
    QList<GuiaInforme> guias;
    if (unicos.isEmpty()) return guias;
    // One read: the waybills with the other load report each is on, if any.
    db::Query q(conexionInforme(),
                QStringLiteral("SELECT v.idfactura, v.numfactura, v.nomremitente, v.nomdestinatario, v.nomdestino, "
                               "v.flete, v.seguro, v.nomtipocobro, v.iva, v.totalpagar, v.valordeclarado, "
                               "COALESCE((SELECT MIN(i.numinforme) FROM \"informe carga detalles\" d "
                               "JOIN \"informe carga\" i ON i.idinformecarga = d.idinformecarga "
                               "WHERE d.idfactura = v.idfactura AND d.idinformecarga <> :informe), 0) AS otroinforme "
                               "FROM vista_facturas_transportes v WHERE v.numfactura IN (") +
                    marcadoresInforme(QStringLiteral("n"), unicos.size()) +
                    QStringLiteral(") AND v.idempresa = :e AND v.idsucursal = :s AND v.fechafactura >= :desde "
                                   "AND v.eselectronica = 1 ORDER BY v.numfactura, v.idfactura"));
    for (qsizetype k = 0; k < unicos.size(); ++k) q.bind(QStringLiteral("n%1").arg(k), unicos[k]);
    // The report being edited does not count as another one: with id 7, waybills already on report
    // 7 are still offered, while those on report 9 are held back. With id 0, as for a new report,
    // a link to any saved report counts.
    q.bind(QStringLiteral("informe"), idInforme);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    // Waybills dated before 2011 are treated as not found.
    q.bind(QStringLiteral("desde"), QDate(2011, 1, 1));
    for (q.open(); !q.eof(); q.next()) {
        // The subquery gives the lowest report number, or 0 when there is none, so a waybill
        // linked to several reports yields one row and one message.
        if (const qint64 otro = q.field(QStringLiteral("otroinforme")).asInt64(); otro > 0) {
            if (ajenas)
                *ajenas << QStringLiteral("La guía %1 ya está en el informe de carga %2.")
                               .arg(q.field(QStringLiteral("numfactura")).asInt64())
                               .arg(otro);
            continue;
        }
        guias << guiaInformeDe(q, "nomdestino");
    }
    q.close();
    return guias;
}

// For display: it does not settle the number, which guardaInforme decides again when saving.
qint64 numeroInformeMostrado() {
    return db::Numbering::shown(conexionInforme(), kTablaInformes, kColumnaNumInforme);
}

// Finds the report by its number within the current company and branch. When there is none, the
// result comes back as constructed, with no waybills.
InformeLeido leeInforme(qint64 numInforme) {
    InformeLeido r;
    db::Query q(conexionInforme(),
                QStringLiteral("SELECT idinformecarga, numinforme, fecha, idpermisionario, cvepermisionario, "
                               "nompermisionario, idcamion, numcamion, idchofer, numchofer, nomchofer, idorigen, "
                               "cveorigen, nomorigen, iddestino, cvedestino, nomdestino, idfactura, numfactura, "
                               "nomremitente, nomdestinatario, cvedestinoguia, valordeclarado, seguro, flete, "
                               "nomtipocobro, iva, totalpagar FROM vista_informe_carga_detalles "
                               "WHERE numinforme = :n AND idempresa = :e AND idsucursal = :s "
                               "ORDER BY numfactura, idinformecargadetalle"));
    q.bind(QStringLiteral("n"), numInforme);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.open();
    // The header is repeated on each row of the view, so the first row is enough. The query is not
    // advanced here, which lets the loop below begin with that same row and keep the first
    // waybill.
    if (!q.eof()) {
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const auto n = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
        r.idInforme = n("idinformecarga");
        r.numInforme = q.field(QStringLiteral("numinforme")).asInt64();
        r.fecha = q.field(QStringLiteral("fecha")).asDateTime();
        r.idPermisionario = n("idpermisionario"), r.idCamion = n("idcamion"), r.idChofer = n("idchofer");
        r.idOrigen = n("idorigen"), r.idDestino = n("iddestino");
        r.cvePermisionario = t("cvepermisionario"), r.nomPermisionario = t("nompermisionario");
        r.numCamion = q.field(QStringLiteral("numcamion")).asInt64();
        r.nomChofer = t("nomchofer"), r.numChofer = t("numchofer");
        r.cveOrigen = t("cveorigen"), r.nomOrigen = t("nomorigen");
        r.cveDestino = t("cvedestino"), r.nomDestino = t("nomdestino");
    }
    // In this view "nomdestino" is the destination of the report itself; the waybill's own is
    // "cvedestinoguia".
    for (; !q.eof(); q.next()) r.guias << guiaInformeDe(q, "cvedestinoguia");
    q.close();
    return r;
}

namespace {

// What the save refuses before it writes: a catalogue entry of another
// company, a waybill that is not this company's and branch's or is already
// on another load report.  Empty when all is in order.
QString rechazoInforme(const InformeAGuardar &i) {
    // A SELECT of three counts without a FROM gives exactly one row, so the fields can be read
    // without testing for the end.
    db::Query q(conexionInforme(),
                QStringLiteral("SELECT (SELECT COUNT(*) FROM permisionarios WHERE idpermisionario = :p "
                               "AND idempresa = :e1) AS p, (SELECT COUNT(*) FROM camiones WHERE idcamion = :c "
                               "AND idempresa = :e2) AS c, (SELECT COUNT(*) FROM choferes WHERE idchofer = :ch "
                               "AND idempresa = :e3) AS ch"));
    q.bind(QStringLiteral("p"), i.idPermisionario).bind(QStringLiteral("c"), i.idCamion);
    q.bind(QStringLiteral("ch"), i.idChofer);
    for (const char *e : {"e1", "e2", "e3"}) q.bind(QString::fromLatin1(e), dbmAdministrativo->IDEmpresa);
    q.open();
    // An id of 0 or less means that nothing was chosen, and it passes; the same goes for the truck
    // and the driver.
    const bool permisionario = i.idPermisionario <= 0 || q.field(QStringLiteral("p")).asInt64() > 0;
    const bool camion = i.idCamion <= 0 || q.field(QStringLiteral("c")).asInt64() > 0;
    const bool chofer = i.idChofer <= 0 || q.field(QStringLiteral("ch")).asInt64() > 0;
    q.close();
    if (!permisionario) return QStringLiteral("El permisionario no pertenece a esta empresa.");
    if (!camion) return QStringLiteral("El camión no pertenece a esta empresa.");
    if (!chofer) return QStringLiteral("El chofer no pertenece a esta empresa.");
    if (i.facturas.isEmpty()) return QStringLiteral("No ha seleccionado ninguna guía");

    db::Query g(conexionInforme(),
                QStringLiteral("SELECT f.idfactura, f.numfactura, f.idempresa, f.idsucursal, "
                               "COALESCE((SELECT MIN(i.numinforme) FROM \"informe carga detalles\" d "
                               "JOIN \"informe carga\" i ON i.idinformecarga = d.idinformecarga "
                               "WHERE d.idfactura = f.idfactura AND d.idinformecarga <> :informe), 0) AS otroinforme "
                               "FROM facturas f WHERE f.idfactura IN (") +
                    marcadoresInforme(QStringLiteral("f"), i.facturas.size()) + QStringLiteral(")"));
    for (qsizetype k = 0; k < i.facturas.size(); ++k) g.bind(QStringLiteral("f%1").arg(k), i.facturas[k]);
    g.bind(QStringLiteral("informe"), i.idInforme);
    // Rows are sorted into these two sets first and judged afterwards, so the answer follows the
    // order of the caller's list and not that of the database.
    QHash<int, QString> problemas;
    QSet<int> propias;
    for (g.open(); !g.eof(); g.next()) {
        const int id = g.field(QStringLiteral("idfactura")).asInteger();
        const qint64 numero = g.field(QStringLiteral("numfactura")).asInt64();
        // Ownership is tested before the other report, so a waybill of another branch is described
        // as such even if it is also loaded elsewhere.
        if (g.field(QStringLiteral("idempresa")).asInteger() != dbmAdministrativo->IDEmpresa ||
            g.field(QStringLiteral("idsucursal")).asInteger() != dbmAdministrativo->IDSucursal)
            problemas.insert(id, QStringLiteral("La guía %1 no es de esta empresa y sucursal.").arg(numero));
        else if (const qint64 otro = g.field(QStringLiteral("otroinforme")).asInt64(); otro > 0)
            problemas.insert(id, QStringLiteral("La guía %1 ya está en el informe de carga %2.").arg(numero).arg(otro));
        else
            propias.insert(id);
    }
    g.close();
    for (int id : i.facturas) {
        if (problemas.contains(id)) return problemas.value(id);
        // An id in neither set had no row in the table. The text shows the id because the
        // waybill's number is unknown.
        if (!propias.contains(id)) return QStringLiteral("No se encontró la información de la guía: %1").arg(id);
    }
    return {};
}

}  // namespace

// An empty `error` in the result means the report was saved. Returning early leaves the
// transaction without its commit, so header, driver and details are kept together or not at all.
InformeGuardado guardaInforme(const InformeAGuardar &i) {
    InformeGuardado r;
    try {
        // Runs before the transaction is opened but inside the try, so a database error during the
        // checks also ends up as text in the result.
        r.error = rechazoInforme(i);
        if (!r.error.isEmpty()) return r;
        db::Connection &c = func->Conexion();
        db::Transaction tr(c);
        // A new report keeps the number shown unless another user took it
        // meanwhile; numbers run over the whole database.
        const qint64 numero = i.idInforme > 0
                                  ? i.numInforme
                                  : db::Numbering::proposed(c, kTablaInformes, kColumnaNumInforme, {}, i.numInforme);
        // The truck's driver from this report on.
        if (i.idCamion > 0 && i.idChofer > 0 &&
            func->AltaCamionChofer(i.idCamion, i.idChofer, QDateTime(QDate::currentDate(), QTime(0, 0))) <= 0) {
            r.error = func->MensajeError;
            return r;
        }
        // Returns the id of the header stored under this number, which the comparison below relies
        // on.
        const int id = func->AltaInformeCarga(i.idPermisionario, i.idCamion, i.idChofer, int(numero), i.idOrigen,
                                              i.idDestino, i.fecha);
        if (id <= 0) {
            r.error = func->MensajeError;
            return r;
        }
        if (i.idInforme > 0) {
            // The number names this report, or the header would move to
            // another one.
            if (id != i.idInforme) {
                // For example, report 7 saved with the number of report 9 would get the id 9 back
                // and is refused here, before the details of 9 could be deleted.
                r.error = QStringLiteral("Ya se encuentra ese número de informe. ");
                return r;
            }
            // An edit replaces the whole list: the old details go and those in i.facturas are
            // written again. Zero deleted rows is accepted, so here the failure test is "< 0"
            // where the other calls use "<= 0".
            if (func->EliminaInformeCargaDetalles(id) < 0) {
                r.error = QStringLiteral("No se pudieron eliminar los registros anteriores");
                return r;
            }
        }
        for (int k = 0; k < i.facturas.size(); ++k) {
            // Failing at index 2 stops the save with the header and two details written but not
            // committed.
            if (FallaGuardadoInforme && FallaGuardadoInforme(k)) {
                r.error = QStringLiteral("Falla provocada en el guardado. ");
                return r;
            }
            if (func->AltaInformeCargaDetalle(id, i.facturas[k]) <= 0) {
                r.error = func->MensajeError;
                return r;
            }
        }
        tr.commit();
        // Filled in after the commit, so a failed save never hands back an id.
        r.idInforme = id;
        r.numInforme = numero;
    } catch (const db::DbError &e) {
        // Starts from a new result so that nothing but the error text reaches the caller.
        r = InformeGuardado();
        r.error = e.text();
    }
    return r;
}

// `filas` belongs to the caller and the report is given its address, so it must stay alive and in
// place until printing is over.
void preparaImpresionInforme(qv::report::Report &reporte, qv::report::TableConnection &filas, int idInforme,
                             const QDate &hoy) {
    reporte.open(qv::report::templatePath(QStringLiteral("Rep_InfoCarga.rav")));
    reporte.setParameter(QStringLiteral("Fechaimp"), hoy.toString(QStringLiteral("dd/MM/yyyy")));
    // With "*" the view's own columns become both the columns and the parameters of the template,
    // so renaming one in the view changes what the template can find.
    db::Query q(conexionInforme(),
                QStringLiteral("SELECT * FROM vista_informe_carga_detalles WHERE idinformecarga = :i "
                               "AND idempresa = :e ORDER BY numfactura, idinformecargadetalle"));
    q.bind(QStringLiteral("i"), idInforme).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    const QStringList nombres = q.fieldNames();
    QList<qv::report::Column> columnas;
    for (const QString &n : nombres)
        columnas.append(
            {n, columnasImporteInforme().contains(n) ? qv::report::DataType::Currency : qv::report::DataType::String});
    // The added column goes last, and each row appends its description last as well; cells are
    // matched to columns by position.
    columnas.append({QStringLiteral("descdetalle"), qv::report::DataType::String});
    QList<QStringList> renglones;
    // Totals add the amounts themselves, not the formatted texts, so thousands separators and
    // display rounding do not affect them.
    QHash<QString, qv::Currency> totales;
    for (; !q.eof(); q.next()) {
        QStringList valores;
        for (const QString &n : nombres) {
            const db::Field f = q.field(n);
            if (columnasImporteInforme().contains(n)) {
                valores << formato::miles(f.asCurrency());
                totales[n] += f.asCurrency();
            } else if (columnasFechaInforme().contains(n))
                valores << f.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
            else
                valores << f.asString();
        }
        // The waybill as the load report describes it: "Factura 12 del
        // 05/08/2023 por 1160.00", the complementary number when it has one.
        const QString comp = q.field(QStringLiteral("numfaccomp")).asString().trimmed();
        // The three texts go into a single arg call, which fills them in one pass, so a "%1"
        // inside a complementary number is not replaced again.
        valores << QStringLiteral("Factura %1 del %2 por %3")
                       .arg(comp.isEmpty() ? QString::number(q.field(QStringLiteral("numfactura")).asInt64()) : comp,
                            q.field(QStringLiteral("fechafactura")).asDate().toString(QStringLiteral("dd/MM/yyyy")),
                            q.field(QStringLiteral("totalpagar")).asCurrency().toString(2));
        renglones << valores;
    }
    q.close();
    // The header of the report (the first row's) and the totals of the list.
    if (!renglones.isEmpty())
        for (qsizetype k = 0; k < nombres.size(); ++k) reporte.setParameter(nombres[k], renglones.first().value(k));
    // Set even when there are no rows: value() then gives a zero amount, so the totals print as
    // zero while the header parameters are not set at all.
    for (const QString &n : columnasImporteInforme())
        reporte.setParameter(QStringLiteral("Total_") + n, formato::miles(totales.value(n)));
    // Assigned once the rows are complete and before the report is given the address under the
    // name "Guias".
    filas = qv::report::TableConnection(columnas, renglones);
    reporte.setConnection(QStringLiteral("Guias"), &filas);
}

}  // namespace qv::reports
