/*
 * Turns a salesman's commission on a collected invoice into a numbered row of comisiones plus
 * ledger lines appended to the caller's list. Salesmen and commission accounts are looked up once
 * and kept in the object, keyed by company, so a run of many commissions repeats no such query. A
 * caller may reserve numbers with numera first; registra uses those in order and takes its own
 * when none is left. The ledger lines are only handed back, and posting them is up to the caller.
 */
#include "data/ComisionesVenta.h"

#include "data/TdbmAdministrativo.h"
#include "database/procedures/ComisionVenta.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"

#include <QDateTime>

namespace qv::data {

namespace com = procedures::comision;

// The returned reference stays good while other salesmen are added, because a std::map never moves
// its elements; registra relies on this when it holds one across its whole run.
const std::optional<ComisionesVenta::Datos> &ComisionesVenta::datos(int idVendedor) {
    const std::pair<int, int> clave{dbmAdministrativo->IDEmpresa, idVendedor};
    auto it = vendedores_.find(clave);
    if (it == vendedores_.end()) {
        db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT tipocomision, porcentajecomision, tipopersona, idcuentacontable, idrfc "
                                   "FROM vendedores WHERE idvendedor = :v AND idempresa = :e"));
        q.bind(QStringLiteral("v"), idVendedor).bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        // A salesman who isn't found is stored as an empty optional, so asking for him again costs
        // no second query. The same holds for later changes: this object keeps answering with what
        // it first read.
        std::optional<Datos> v;
        if (!q.eof())
            v = Datos{q.field(QStringLiteral("tipocomision")).asString(),
                      q.field(QStringLiteral("porcentajecomision")).asInt64(),
                      com::esFisica(q.field(QStringLiteral("tipopersona")).asString()),
                      q.field(QStringLiteral("idcuentacontable")).asInteger(),
                      q.field(QStringLiteral("idrfc")).asInteger()};
        it = vendedores_.emplace(clave, v).first;
    }
    return it->second;
}

ComisionesVenta::Vendedor ComisionesVenta::vendedor(int idVendedor) {
    const std::optional<Datos> &v = datos(idVendedor);
    if (!v) return Vendedor::NoLeido;
    return v->cuenta > 0 ? Vendedor::ConSubcuenta : Vendedor::SinSubcuenta;
}

// An account that doesn't exist is remembered as 0, just like a found one, so it isn't searched
// again during the life of this object.
int ComisionesVenta::cuentaFija(const char *nomFijo) {
    const std::pair<int, QString> clave{dbmAdministrativo->IDEmpresa, QString::fromUtf8(nomFijo)};
    if (const auto it = cuentas_.find(clave); it != cuentas_.end()) return it->second;
    static const QString sql = com::textoCuentaPorNomFijo();
    db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
    q.bind(QStringLiteral("e"), clave.first).bind(QStringLiteral("n"), clave.second);
    q.open();
    const int id = q.eof() ? 0 : q.field(QStringLiteral("id")).asInteger();
    cuentas_.emplace(clave, id);
    return id;
}

// The checks run from cheapest to dearest: the ids in `c`, then the salesman and his subaccount,
// then the accounts. When `fisica` is set all four accounts must exist, otherwise the expense and
// IVA accounts are enough. It writes nothing and takes no number, so it can be called beforehand
// to decide which invoices to pass to numera.
bool ComisionesVenta::registraria(int idVendedor, const Cobro &c) {
    if (c.idFactura <= 0 || c.numMovimiento <= 0) return false;
    const std::optional<Datos> &v = datos(idVendedor);
    if (!v || v->cuenta <= 0) return false;
    const int comisiones = cuentaFija(com::Comisiones), iva = cuentaFija(com::IVA);
    const int retIVA = v->fisica ? cuentaFija(com::RetIVA) : 0, retISR = v->fisica ? cuentaFija(com::RetISR) : 0;
    return comisiones > 0 && iva > 0 && (!v->fisica || (retIVA > 0 && retISR > 0));
}

void ComisionesVenta::numera(const std::vector<int> &facturas) {
    numeros_.clear();
    if (facturas.empty()) return;
    std::vector<db::Numbering::Scope> alcances;
    alcances.reserve(facturas.size());
    // One scope per list entry, repeats included, since numbering runs separately within each
    // invoice.
    for (int f : facturas) alcances.push_back({{QStringLiteral("idfactura"), f}});
    const std::vector<qint64> n = db::Numbering::nextEach(dbmAdministrativo->cnnAdministrativo,
                                                          QStringLiteral("comisiones"), QStringLiteral("numcomision"),
                                                          alcances);
    // Numbers are queued per invoice in list order. For invoices 7, 7, 9 answered with 4, 5, 1,
    // invoice 7 holds 4 then 5 and invoice 9 holds 1.
    for (std::size_t i = 0; i < facturas.size() && i < n.size(); ++i) numeros_[facturas[i]].push_back(n[i]);
}

qint64 ComisionesVenta::registra(int idVendedor, const Cobro &c, std::vector<MovimientoContable> &lineas) {
    using qv::Currency;
    // Passing this check guarantees that `v` holds a value and that the accounts needed below are
    // above 0, already cached by the same lookups.
    if (!registraria(idVendedor, c)) return 0;
    const std::optional<Datos> &v = datos(idVendedor);
    const int comisiones = cuentaFija(com::Comisiones), iva = cuentaFija(com::IVA);
    const int retIVA = v->fisica ? cuentaFija(com::RetIVA) : 0, retISR = v->fisica ? cuentaFija(com::RetISR) : 0;

    const com::Importes imp =
        com::importes(c.cobrado.raw(), c.subtotal.raw(), c.total.raw(), v->tipoComision, v->porcentaje, v->fisica);
    // The clock is read once, so the record and its ledger lines carry the same moment even if
    // midnight passes during the insert.
    const QDateTime ahora = QDateTime::currentDateTime();
    const QString hoy = ahora.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    qint64 numero = 0;
    // A reserved number is removed as it is used, so a second commission on the same invoice gets
    // the next one. With the queue empty or absent, a single number is taken here.
    if (auto tomado = numeros_.find(c.idFactura); tomado != numeros_.end() && !tomado->second.empty()) {
        numero = tomado->second.front();
        tomado->second.pop_front();
    } else {
        numero = db::Numbering::next(dbmAdministrativo->cnnAdministrativo, QStringLiteral("comisiones"),
                                     QStringLiteral("numcomision"), {{QStringLiteral("idfactura"), c.idFactura}});
    }
    // A new invoice's register row is the one its header links to.
    static const QString insercion = QStringLiteral(
        "INSERT INTO comisiones (idempresa, idsucursal, idvendedor, idfactura, idfacturaregistro, idficha, "
        "numcomision, fecharegistro, tipocomision, porcentajecomision, importecobrado, subtotal, porciva, iva, "
        "retiva, retisr, totalcomision, idmoneda, idrfc, idcuentacontable, nummovimiento, usuario) VALUES (:e, :s, "
        ":v, :f, %1, :fi, :n, :fr, :tc, :pc, :ic, :st, :pi, :iva, :ri, :rs, :t, :m, :rfc, :c, :mov, :u) RETURNING "
        "idcomision");
    static const QString conRegistro = insercion.arg(QStringLiteral(":r"));
    static const QString registroDeLaFactura =
        insercion.arg(QStringLiteral("(SELECT idfacturaregistro FROM facturas WHERE idfactura = :f)"));
    // Both texts share the parameter names except :r, which exists only when the register row is
    // known; that is why its bind below is conditional. In the other text :f serves twice, as the
    // invoice column and inside the subquery.
    db::Query q(dbmAdministrativo->cnnAdministrativo, c.idFacturaRegistro > 0 ? conRegistro : registroDeLaFactura);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("s"), c.idSucursal);
    q.bind(QStringLiteral("v"), idVendedor).bind(QStringLiteral("f"), c.idFactura);
    if (c.idFacturaRegistro > 0) q.bind(QStringLiteral("r"), c.idFacturaRegistro);
    q.bind(QStringLiteral("fi"), c.idFicha);
    q.bind(QStringLiteral("n"), numero).bind(QStringLiteral("fr"), hoy);
    q.bind(QStringLiteral("tc"), v->tipoComision).bind(QStringLiteral("pc"), v->porcentaje);
    q.bind(QStringLiteral("ic"), qint64(c.cobrado.raw())).bind(QStringLiteral("st"), qint64(imp.subtotal.raw()));
    q.bind(QStringLiteral("pi"), qint64(Currency(16).raw())).bind(QStringLiteral("iva"), qint64(imp.iva.raw()));
    q.bind(QStringLiteral("ri"), qint64(imp.retIVA.raw())).bind(QStringLiteral("rs"), qint64(imp.retISR.raw()));
    q.bind(QStringLiteral("t"), qint64(imp.total.raw())).bind(QStringLiteral("m"), c.idMoneda);
    q.bind(QStringLiteral("rfc"), v->idRFC).bind(QStringLiteral("c"), v->cuenta);
    q.bind(QStringLiteral("mov"), c.numMovimiento).bind(QStringLiteral("u"), dbmAdministrativo->NomUsuario);
    q.open();
    const qint64 id = q.eof() ? 0 : q.field(QStringLiteral("idcomision")).asInt64();
    q.close();
    // Without an id there is nothing for the ledger lines to refer to, so `lineas` is left
    // untouched.
    if (id <= 0) return 0;
    // Expense and IVA to the debit, the salesman and the retentions to the
    // credit, each line naming the commission and its invoice.
    const struct {
        const char *tipo;
        int cuenta;
        Currency importe;
    } partes[] = {{"Cargo", comisiones, imp.subtotal},
                  {"Cargo", iva, imp.iva},
                  {"Abono", v->cuenta, imp.total},
                  {"Abono", retIVA, imp.retIVA},
                  {"Abono", retISR, imp.retISR}};
    for (const auto &l : partes) {
        // Parts without an amount give no line. This also keeps out the retention accounts left at
        // 0 when `fisica` is not set, as long as their amounts are zero.
        if (l.importe.raw() <= 0) continue;
        MovimientoContable m;
        m.numMovimiento = c.numMovimiento;
        m.tipoMovimiento = QString::fromLatin1(l.tipo);
        m.idCuentaContable = l.cuenta;
        m.importe = l.importe;
        m.idDocumento = int(id);
        m.documento = QStringLiteral("Comision");
        m.idDocumentoRef = c.idFactura;
        m.documentoRef = QStringLiteral("Factura");
        // The time is rebuilt without milliseconds to agree with the text stored in the record:
        // 10:15:30.250 becomes 10:15:30 in both.
        m.fecha = QDateTime(ahora.date(), QTime(ahora.time().hour(), ahora.time().minute(), ahora.time().second()));
        m.ejercicio = ahora.date().year();
        m.mes = ahora.date().month();
        m.idRFC = v->idRFC;
        m.descripcion = com::descripcion(c.numFactura);
        m.numDocumento = c.numFactura;
        lineas.push_back(std::move(m));
    }
    return id;
}

}  // namespace qv::data
