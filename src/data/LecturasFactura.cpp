// The reads of an invoice save's checks, sent together (see the header).
#include "data/LecturasFactura.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncBusquedas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace qv::data {

// The order is the priority rfcSinRetenciones gives the matches, and repeated forms are left out.
// Twelve characters without blanks give two forms, bare and with a leading blank; held with that
// blank, they give the same two in reverse; thirteen characters without blanks give one.
QStringList formasRFCSinRetenciones(const QString &rfc) {
    const QString limpio = rfc.trimmed();
    if (limpio.isEmpty()) return {};
    QStringList formas{rfc};
    if (limpio != rfc) formas << limpio;
    const QString conBlanco = QLatin1Char(' ') + limpio;
    if (limpio.size() == 12 && !formas.contains(conBlanco)) formas << conBlanco;
    return formas;
}

// Needs at least one form: with none the condition would become IN (), which PostgreSQL rejects,
// so leeLecturasFactura checks before calling.
PedidoRFCSinRetenciones pideRFCSinRetenciones(db::Connection &c, const QStringList &formas) {
    // The list lives in the central database; each form is compared as given.
    QStringList marcas;
    for (qsizetype i = 0; i < formas.size(); ++i) marcas << QStringLiteral(":r%1").arg(i);
    PedidoRFCSinRetenciones p;
    p.consulta = std::make_unique<db::Query>(
        c, QStringLiteral("SELECT rfc, idrfcsinret, sinretiva, sinretisr FROM conta_general.\"rfc sin retenciones\" "
                          "WHERE rfc IN (%1)")
               .arg(marcas.join(u',')));
    // Bound by position, in the order the markers were written: r0 takes formas[0].
    for (qsizetype i = 0; i < formas.size(); ++i) p.consulta->bindAt(int(i), formas[i]);
    p.respuesta = db::queueAnswer(*p.consulta);
    return p;
}

RFCSinRetenciones rfcSinRetenciones(const db::MemTable &filas, const QStringList &formas) {
    RFCSinRetenciones r;
    r.formas = formas;
    const QString rfc = QStringLiteral("rfc"), id = QStringLiteral("idrfcsinret"), iva = QStringLiteral("sinretiva"),
                  isr = QStringLiteral("sinretisr");
    // The outer loop runs over the forms, so an earlier form wins whatever order the rows came in.
    for (const QString &forma : formas)
        for (int i = 0; i < filas.rowCount(); ++i) {
            // A row with a null id does not count as a match, and the search goes on.
            if (filas.fieldAt(i, rfc).asString() != forma || filas.fieldAt(i, id).isNull()) continue;
            r.hallado = true;
            // A null flag reads as false, so that withholding is not exempted.
            r.sinRetIVA = !filas.fieldAt(i, iva).isNull() && filas.fieldAt(i, iva).asInteger() != 0;
            r.sinRetISR = !filas.fieldAt(i, isr).isNull() && filas.fieldAt(i, isr).asInteger() != 0;
            return r;
        }
    return r;
}

LecturasFactura leeLecturasFactura(const QString &tipoMoneda, int ejercicio, int mes, const QString &rfc,
                                   const QList<int> &cuentas, int ejercicioIVA, bool sinRetenciones) {
    db::Connection &c = func->Conexion();
    // The RFC's first register row, found by the lookup's own statement.
    static const QString sqlFilaRFC =
        QStringLiteral("SELECT * FROM rfc WHERE idrfc = (%1)").arg(QString::fromLatin1(sqlBuscaRFC));
    db::Query simbolo(c, QString::fromLatin1(sqlSimboloMoneda));
    simbolo.bind(QStringLiteral("tipo"), textoNoNulo(tipoMoneda));
    db::Query cierre(c, QString::fromLatin1(sqlMesCerrado));
    bindMesCerrado(cierre, dbmAdministrativo->IDEmpresa, ejercicio, mes);
    db::Query registro(c, sqlFilaRFC);
    // The register is searched by the trimmed RFC alone, while the exemption list below gets the
    // text as given, blanks included.
    registro.bind(QStringLiteral("rfc"), textoNoNulo(rfc.trimmed()));
    db::Query iva(c, QString::fromLatin1(sqlPorcentajeAnual));
    iva.bind(QStringLiteral("ejercicio"), ejercicioIVA).bind(QStringLiteral("tipo"), QStringLiteral("IVA"));
    std::vector<int> ids;
    // Accounts 12, 0, 12, 7 become 12, 7: each positive id is read once, in order of first
    // appearance.
    for (const int id : cuentas)
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // One statement per account, the text prepared once: a query alive per
    // answer still to come.
    std::vector<std::unique_ptr<db::Query>> porCuenta;
    // An answer that is not queued below stays as built here, so the code after the batch repeats
    // the same condition before it touches aIVA or aSinRetenciones.
    db::Answer aSimbolo, aCierre, aRegistro, aIVA;
    PedidoRFCSinRetenciones aSinRetenciones;
    const QStringList formas = sinRetenciones ? formasRFCSinRetenciones(rfc) : QStringList();
    std::vector<db::Answer> aCuentas;
    {
        // The queries are declared outside this block so that they outlive the pipeline that sends
        // them.
        db::Pipeline envio(c);
        aSimbolo = db::queueAnswer(simbolo);
        aCierre = db::queueAnswer(cierre);
        aRegistro = db::queueAnswer(registro);
        if (ejercicioIVA > 0) aIVA = db::queueAnswer(iva);
        if (!formas.isEmpty()) aSinRetenciones = pideRFCSinRetenciones(c, formas);
        for (const int id : ids) {
            // Held by pointer, so that growth of the vector does not move a query whose answer is
            // still pending.
            porCuenta.push_back(std::make_unique<db::Query>(c, QString::fromLatin1(sqlCuentaPorID)));
            porCuenta.back()->bind(QStringLiteral("id"), id);
            aCuentas.push_back(db::queueAnswer(*porCuenta.back()));
        }
        // Collects the whole batch; the answers are read only after this.
        envio.finish();
    }
    LecturasFactura l;
    if (!aSimbolo.rows().isEmpty() && !aSimbolo.field(QStringLiteral("idmoneda")).isNull())
        l.simboloMoneda = aSimbolo.field(QStringLiteral("simbolo")).asString();
    l.mesCerrado = aCierre.field(QStringLiteral("cerrado")).asBoolean();
    l.filaRFC = aRegistro.rows();
    // A missing or null rate leaves the -1 of the struct, which a caller can tell apart from a
    // recorded rate of zero.
    if (ejercicioIVA > 0 && !aIVA.rows().isEmpty() && !aIVA.field(QStringLiteral("porcentaje")).isNull())
        l.porcentajeIVA = aIVA.field(QStringLiteral("porcentaje")).asCurrency();
    if (!formas.isEmpty()) l.sinRetenciones = rfcSinRetenciones(aSinRetenciones.respuesta.rows(), formas);
    if (!l.filaRFC.isEmpty()) l.idRFC = int(l.filaRFC.fieldAt(0, QStringLiteral("idrfc")).asInt64());
    // aCuentas was filled in the order of ids, so one index serves both. An account that was not
    // found still gets an entry, with an empty name; ids dropped above get no entry.
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const db::Answer &a = aCuentas[i];
        l.nombresFijos.insert(ids[i], !a.rows().isEmpty() && !a.field(QStringLiteral("idcuentacontable")).isNull()
                                          ? a.field(QStringLiteral("nomcuentafijo")).asString()
                                          : QString());
    }
    return l;
}

}  // namespace qv::data
