#include "treasury/depositos/GuardadoFichasLote.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "treasury/depositos/ContabilidadCobro.h"
#include "treasury/depositos/CuentasDeposito.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <set>
#include <utility>

using qv::Currency;

namespace qv::depositos {
namespace {

// A text as a procedure call hands it over: a null text goes as the empty
// one (the columns take no NULL).
QVariant texto(const QString &s) {
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

const QString TipoOtros = QStringLiteral("Otros ingresos");
const QString TipoPrestamo = QStringLiteral("Préstamos externos");

// A loan's line and journal description, as GuardaCobranzaPrestamoExterno
// gives it.
QString descripcionPrestamo(const QString &prestamista) {
    const QString n = prestamista.trimmed();
    return n.isEmpty() || n == QLatin1String("[Seleccione]") ? QStringLiteral("Prés. Ext.")
                                                             : QStringLiteral("Prés. Ext: ") + n;
}

// The voucher row as stpAltaFichas writes it, already at the save's last
// step.  Its check that the deposit is there stays in the row (a key's
// read); the other, that its number is free in the deposit, is made for the
// whole block first (numerosTomados), one read of the vouchers' key by
// deposit and number for the whole block instead of one look-up of it in
// every row, and a taken number refuses the block before anything of it
// is written.
const QString AltaFicha = QStringLiteral(
    "INSERT INTO \"fichas deposito\" (iddeposito, idempresa, idsucursal, numficha, numfichacomp, fecha, totalficha, "
    "tipocambio, comisiongrav, comisionexe, iva, usuario, numlog) SELECT :d, :e, :s, :n, :nc, :fecha, :t, :tc, 0, 0, "
    "0, :u, 4 WHERE EXISTS (SELECT 1 FROM depositos WHERE iddeposito = :d)");

// The voucher line as stpAltaFichasDetalles writes it for an amount that
// collects no document, or a loan's (its sundry-creditor document :ad).
const QString AltaLinea = QStringLiteral(
    "INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, idfacturaregistro, idremision, idremisionregistro, "
    "idrecibo, idreciboregistro, idanticipo, idprestamo, iddeudordiverso, iddeudordiversoregistro, "
    "idacreedordiverso, idcomision, idcuentacontable, cantidadpagada, formapago, numcobro, idcobranza, idbanco, "
    "idcheque, idtarjetacredito, descripcion, usuario, idbancosatorig, numctaorig, rfc, comisiongrav, comisionexe, "
    "ivacomision, restar, idnota, idnotaregistro) SELECT :f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :ad, 0, :c, :p, :fp, :nc, "
    ":cob, :b, 0, 0, :des, :u, :b, :cta, '', 0, 0, 0, 0, 0, 0 WHERE EXISTS (SELECT 1 FROM \"fichas deposito\" WHERE "
    "idficha = :f)");

// The same line as one row of plain values, for SQLite inside a unit (its
// check read once for the block, as the links' below).
const QString AltaLineaValores = QStringLiteral(
    "INSERT INTO \"fichas deposito detalles\" (idficha, idfactura, idfacturaregistro, idremision, idremisionregistro, "
    "idrecibo, idreciboregistro, idanticipo, idprestamo, iddeudordiverso, iddeudordiversoregistro, "
    "idacreedordiverso, idcomision, idcuentacontable, cantidadpagada, formapago, numcobro, idcobranza, idbanco, "
    "idcheque, idtarjetacredito, descripcion, usuario, idbancosatorig, numctaorig, rfc, comisiongrav, comisionexe, "
    "ivacomision, restar, idnota, idnotaregistro) VALUES (:f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, :ad, 0, :c, :p, :fp, :nc, "
    ":cob, :b, 0, 0, :des, :u, :b, :cta, '', 0, 0, 0, 0, 0, 0)");

// The voucher's link to its deposit as stpAltaDepositosDetalles writes it;
// its check that the voucher has no link yet is made for the whole block
// first, in one read (the links are not indexed by voucher: one scan for
// the block instead of one per voucher).
const QString AltaEnlace = QStringLiteral(
    "INSERT INTO \"depositos detalles\" (iddeposito, idficha, usuario) SELECT :d, :f, :u WHERE EXISTS (SELECT 1 FROM "
    "depositos WHERE iddeposito = :d) AND EXISTS (SELECT 1 FROM \"fichas deposito\" WHERE idficha = :f)");

// The same link as one row of plain values, for SQLite inside a unit: its
// checks are made for the whole block first, in one read (the unit holds
// the file's write lock from its BEGIN IMMEDIATE, so nothing moves between
// that read and the writes).  SQLite runs an INSERT ... SELECT as a
// statement that may write many rows and gives it a statement journal of
// its own; inside the block's savepoint, ending that journal walks the
// whole in-memory journal the savepoint has gathered, so each link cost
// more than the one before (380 us a link at 2,500 fichas a block, against
// 20 us as one row of values).
const QString AltaEnlaceValores =
    QStringLiteral("INSERT INTO \"depositos detalles\" (iddeposito, idficha, usuario) VALUES (:d, :f, :u)");

// Of `ids`, those the table holds under its key `clave`: a few reads of many
// keys each.
std::set<qint64> presentes(db::Connection &c, const QString &tabla, const QString &clave,
                           const std::vector<qint64> &ids) {
    std::set<qint64> buscados(ids.begin(), ids.end()), hay;
    const std::vector<qint64> lista(buscados.begin(), buscados.end());
    constexpr std::size_t Lote = 500;
    for (std::size_t desde = 0; desde < lista.size(); desde += Lote) {
        const std::size_t n = std::min(Lote, lista.size() - desde);
        QStringList marcas;
        for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":k%1").arg(k);
        db::Query q(c, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IN (%3)").arg(clave, tabla, marcas.join(u',')));
        for (std::size_t k = 0; k < n; ++k) q.bindAt(int(k), lista[desde + k]);
        for (q.open(); !q.eof(); q.next()) hay.insert(q.value(0).toLongLong());
    }
    return hay;
}

// The voucher numbers the deposits `deps` hold already: one read of many
// deposits for the whole block.
std::set<std::pair<qint64, qint64>> numerosTomados(db::Connection &c, const std::vector<qint64> &deps) {
    std::set<qint64> buscados(deps.begin(), deps.end());
    const std::vector<qint64> lista(buscados.begin(), buscados.end());
    std::set<std::pair<qint64, qint64>> hay;
    constexpr std::size_t Lote = 500;
    for (std::size_t desde = 0; desde < lista.size(); desde += Lote) {
        const std::size_t n = std::min(Lote, lista.size() - desde);
        QStringList marcas;
        for (std::size_t k = 0; k < n; ++k) marcas << QStringLiteral(":k%1").arg(k);
        db::Query q(c, QStringLiteral("SELECT iddeposito, numficha FROM \"fichas deposito\" WHERE iddeposito IN (%1)")
                           .arg(marcas.join(u',')));
        for (std::size_t k = 0; k < n; ++k) q.bindAt(int(k), lista[desde + k]);
        for (q.open(); !q.eof(); q.next()) hay.emplace(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    return hay;
}

// The rows of one INSERT ... SELECT whose checks may leave a row out, and
// the id each got (0: left out): on SQLite the rowid each run gives, on
// PostgreSQL the rows sent together and their RETURNING read once.  Each
// is a row of values under checks of a row by its key, so its plan is the
// same whatever the values: it keeps it (planned for each run, the three of
// a voucher took half the block's time on PostgreSQL).
class Altas {
public:
    Altas(db::Connection &c, const QString &sql, const QString &id)
        : sqlite_(c.engine() == db::Engine::SQLite),
          q_(c, sqlite_ ? sql : sql + QStringLiteral(" RETURNING ") + id),
          id_(id),
          envio_(c) {
        q_.setPlanKept(true);
    }
    db::Query &q() { return q_; }
    // The row bound in q().
    void agrega() {
        if (sqlite_)
            ids_.push_back(q_.execRowId());
        else
            respuestas_.push_back(db::queueAnswer(q_));
    }
    std::vector<qint64> ids() {
        envio_.finish();
        for (const db::Answer &a : respuestas_) ids_.push_back(a.rows().rowCount() > 0 ? a.field(id_).asInt64() : 0);
        respuestas_.clear();
        return ids_;
    }

private:
    const bool sqlite_;
    db::Query q_;
    const QString id_;
    db::Pipeline envio_;
    std::vector<db::Answer> respuestas_;
    std::vector<qint64> ids_;
};

[[noreturn]] void rehusa(const QString &texto) {
    throw db::DbError(texto);
}

}  // namespace

bool GuardadoFichasLote::deLote(const EstadoDeposito &e, const std::vector<FilaFactura> &facturas) {
    const Currency cero;
    if (e.IDCuentaBanco <= 0 || e.NumFicha <= 0 || !e.FechaFicha.isValid()) return false;
    if (!e.DiferenciaGastosND.isZero()) return false;
    if (e.TotalPrestamoExterno < cero ||
        (e.TotalPrestamoExterno > cero &&
         (e.IDSubCtaPrestamoExterno <= 0 || !e.cuentaEnPesos() || !e.TotalPrestamoExternoDlls.isZero())))
        return false;
    if (e.TotalOtrosIngresos < cero || (e.TotalOtrosIngresos > cero && e.IDSubCtaOtrosIngresos <= 0)) return false;
    if (e.TotalCobradoFacturas < cero || !e.TotalFluctFacturas.isZero() || !e.TotalPerdUtFacturas.isZero())
        return false;
    if (e.ValorFicha <= cero || e.ValorFicha != e.TotalOtrosIngresos + e.TotalCobradoFacturas + e.TotalPrestamoExterno)
        return false;
    bool cobra = false;
    for (const FilaFactura &f : facturas) {
        if (f.cobrado <= cero) continue;
        if (f.idFactura <= 0 || !f.enDolares || *f.enDolares || !f.sePagaEnPesos || !*f.sePagaEnPesos) return false;
        // The voucher's rate against the invoice's moves the register row's
        // adjustment (stpModAjusteFichaCH): only where neither has one, or
        // both the same, is there none to move.
        if (e.TipoCambio > qv::Rate() && f.tipoCambio > qv::Rate() && f.tipoCambio != e.TipoCambio) return false;
        cobra = true;
    }
    return cobra == (e.TotalCobradoFacturas > cero);
}

void GuardadoFichasLote::agrega(const EstadoDeposito &e, std::vector<FilaFactura> facturas,
                                const QString &prestamista) {
    for (const FilaFactura &f : facturas)
        if (f.cobrado > Currency() && !facturas_.insert(f.idFactura).second) repetida_ = true;
    fichas_.push_back({e, std::move(facturas), {}, {}, {}, prestamista});
}

// Each loan's sundry-creditor document, in the vouchers' order, numbered as
// one call of the company's counter each would number them.
void GuardadoFichasLote::altaAcreedores() {
    qint64 prestamos = 0;
    for (const Ficha &x : fichas_)
        if (x.e.TotalPrestamoExterno > Currency()) ++prestamos;
    if (prestamos == 0) return;
    const int empresa = dbmAdministrativo->IDEmpresa, sucursal = dbmAdministrativo->IDSucursal;
    qint64 numero =
        db::Numbering::nextBlock(func->Conexion(), QStringLiteral("acreedores diversos"),
                                 QStringLiteral("numdocumento"), prestamos, {{QStringLiteral("idempresa"), empresa}});
    for (Ficha &x : fichas_) {
        EstadoDeposito &e = x.e;
        if (e.TotalPrestamoExterno <= Currency()) continue;
        e.NumPrestamoExterno = int(numero++);
        e.TotalPrestamoExternoDlls = Currency();
        e.IDAcreedorDiverso = func->AltaAcreedoresDiversos(
            empresa, sucursal, e.IDSubCtaPrestamoExterno, 0, e.NumPrestamoExterno, e.Ejercicio, e.Mes,
            e.FechaFicha.startOfDay(), e.TotalPrestamoExterno, dbmAdministrativo->NomUsuario, e.IDFicha, 0, QString(),
            e.IDMonedaBanco, qv::Rate(1), Currency(), 0);
        if (e.IDAcreedorDiverso <= 0) rehusa(func->MensajeError);
    }
}

// The voucher lines in the order the single saves write them, voucher after
// voucher, its invoices', then its loan's, then its other income: the
// invoices of consecutive vouchers in one call, the loans and other income
// of consecutive vouchers by one statement a row sent together.
void GuardadoFichasLote::escribeLineas(EstadoDeposito &w, LecturaCobros &lectura, const EstadoDeposito &tipoOtros,
                                       const EstadoDeposito &tipoPrestamo) {
    db::Connection &c = func->Conexion();
    const QString usuario = dbmAdministrativo->NomUsuario;
    std::vector<Tfunc::CobroFactura> cobros;
    std::vector<std::size_t> deFicha;
    const auto escribeCobros = [&] {
        if (cobros.empty()) return;
        std::vector<std::pair<int, int>> ids;
        int rechazado = 0;
        const int codigo = func->AltaCobrosFacturas(cobros, ids, &rechazado);
        if (codigo < 1 || ids.size() != cobros.size())
            rehusa(QStringLiteral("Hubo errores en el registro del detalle de la ficha de depósito. ") +
                   func->MensajeError);
        for (std::size_t k = 0; k < ids.size(); ++k) fichas_[deFicha[k]].ids.push_back(ids[k]);
        cobros.clear();
        deFicha.clear();
    };
    std::optional<Altas> otras;
    const auto escribeOtras = [&] {
        if (!otras) return;
        for (const qint64 id : otras->ids())
            if (id <= 0) rehusa(QStringLiteral("Hubo errores al guardar el detalle de Otros ingresos. "));
        otras.reset();
    };
    // On SQLite inside a unit the lines' one check (their voucher is there)
    // is made for the whole block first, in one read, and each line goes as
    // one row of plain values (as the links below, for the same reason).
    const bool valores = c.engine() == db::Engine::SQLite && c.transactionDepth() > 0;
    std::set<qint64> hayFicha;
    if (valores) {
        std::vector<qint64> ids;
        for (const Ficha &x : fichas_)
            if (x.e.TotalOtrosIngresos > Currency() || x.e.TotalPrestamoExterno > Currency())
                ids.push_back(x.e.IDFicha);
        hayFicha = presentes(c, QStringLiteral("\"fichas deposito\""), QStringLiteral("idficha"), ids);
    }
    std::optional<db::Query> otrasValores;
    for (std::size_t i = 0; i < fichas_.size(); ++i) {
        Ficha &x = fichas_[i];
        if (x.e.TotalCobradoFacturas > Currency()) {
            escribeOtras();
            w = x.e;
            tipoDelCatalogo(w, QStringLiteral("Facturas"));
            if (!preparaCobros(w, x.facturas, lectura, x.cobradas, x.cobros)) rehusa(w.MensajeErrores);
            for (const Tfunc::CobroFactura &k : x.cobros) {
                cobros.push_back(k);
                deFicha.push_back(i);
            }
        }
        // A line of no document (other income) or of a loan, after the
        // invoices' lines written before it.
        const auto otraLinea = [&](const EstadoDeposito &tipo, const QString &descripcion, const DatosCobro &cobro,
                                   int cuenta, Currency importe, int acreedor) {
            escribeCobros();
            if (valores && !otrasValores) otrasValores.emplace(c, AltaLineaValores);
            if (!valores && !otras) otras.emplace(c, AltaLinea, QStringLiteral("idfichadetalle"));
            EstadoDeposito o = x.e;
            o.IDCobranza = tipo.IDCobranza;
            o.TipoCobranza = tipo.TipoCobranza;
            o.ClaveCobranza = tipo.ClaveCobranza;
            o.DescripcionMovimiento = descripcion;
            const Tfunc::FichaDetalle d = lineaFicha(o, cobro, cuenta, importe);
            if (valores && !hayFicha.count(d.idFicha))
                rehusa(QStringLiteral("Hubo errores al guardar el detalle de Otros ingresos. "));
            db::Query &q = valores ? *otrasValores : otras->q();
            q.bind(QStringLiteral("f"), d.idFicha).bind(QStringLiteral("c"), d.idCuentaContable);
            q.bind(QStringLiteral("ad"), acreedor);
            q.bind(QStringLiteral("p"), QVariant::fromValue(d.cantidadPagada));
            q.bind(QStringLiteral("fp"), texto(d.formaPago)).bind(QStringLiteral("nc"), d.numCobro);
            q.bind(QStringLiteral("cob"), d.idCobranza).bind(QStringLiteral("b"), d.idBanco);
            q.bind(QStringLiteral("des"), texto(d.descripcion)).bind(QStringLiteral("u"), texto(usuario));
            q.bind(QStringLiteral("cta"), texto(d.numCtaOrig));
            if (!valores)
                otras->agrega();
            else if (q.execRowId() <= 0)
                rehusa(QStringLiteral("Hubo errores al guardar el detalle de Otros ingresos. "));
        };
        if (x.e.TotalPrestamoExterno > Currency())
            otraLinea(tipoPrestamo, descripcionPrestamo(x.prestamista), x.e.CobroPrestamoExterno,
                      x.e.IDSubCtaPrestamoExterno, x.e.TotalPrestamoExterno, x.e.IDAcreedorDiverso);
        if (x.e.TotalOtrosIngresos > Currency())
            otraLinea(tipoOtros, QStringLiteral("Otros Ing."), x.e.CobroOtrosIngresos, x.e.IDSubCtaOtrosIngresos,
                      x.e.TotalOtrosIngresos, 0);
    }
    escribeCobros();
    escribeOtras();
    for (const Ficha &x : fichas_)
        if (x.ids.size() != x.cobros.size()) rehusa(QStringLiteral("Falta el detalle de una ficha del bloque. "));
}

void GuardadoFichasLote::guarda(Depositos &depositos) {
    if (fichas_.empty()) return;
    if (repetida_) rehusa(QStringLiteral("Dos fichas del bloque cobran la misma factura. "));
    db::Connection &c = func->Conexion();
    const int empresa = dbmAdministrativo->IDEmpresa, sucursal = dbmAdministrativo->IDSucursal;
    const QString usuario = dbmAdministrativo->NomUsuario;
    const std::size_t n = fichas_.size();

    // The deposits, each found or created once (as the single save's first
    // call does), before any number is taken.
    Depositos nuevos;
    for (Ficha &x : fichas_) {
        EstadoDeposito &e = x.e;
        const std::tuple<int, int, int> llave{e.IDCuentaBanco, e.Ejercicio, e.Mes};
        if (const auto d = depositos.find(llave); d != depositos.end()) {
            e.IDDeposito = d->second;
        } else if (const auto d2 = nuevos.find(llave); d2 != nuevos.end()) {
            e.IDDeposito = d2->second;
        } else {
            e.IDDeposito = func->AltaDepositos(e.NumDeposito, empresa, sucursal, e.IDCuentaBanco, e.Ejercicio, e.Mes);
            if (e.IDDeposito < 1) rehusa(QStringLiteral("No se guardó el depósito correctamente"));
            nuevos.emplace(llave, e.IDDeposito);
        }
    }
    // The movement numbers one call each would give, in order.
    const qint64 primero =
        db::Numbering::nextBlock(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"), qint64(n));
    // The collection type of the other income lines, read once (a catalogue
    // without it leaves the voucher to its own save, which refuses it).
    bool hayOtros = false, hayFacturas = false, hayPrestamos = false;
    for (const Ficha &x : fichas_) {
        hayOtros = hayOtros || x.e.TotalOtrosIngresos > Currency();
        hayPrestamos = hayPrestamos || x.e.TotalPrestamoExterno > Currency();
        hayFacturas = hayFacturas || x.e.TotalCobradoFacturas > Currency();
    }
    EstadoDeposito tipoOtros = fichas_.front().e;
    if (hayOtros) {
        tipoDelCatalogo(tipoOtros, TipoOtros);
        if (tipoOtros.IDCobranza <= 0 || tipoOtros.TipoCobranza != TipoOtros) rehusa(QStringLiteral("Otros ingresos"));
    }
    EstadoDeposito tipoPrestamo = fichas_.front().e;
    if (hayPrestamos) {
        tipoDelCatalogo(tipoPrestamo, TipoPrestamo);
        if (tipoPrestamo.IDCobranza <= 0 || tipoPrestamo.TipoCobranza != TipoPrestamo) rehusa(TipoPrestamo);
    }

    // The vouchers: a number its deposit holds already, or one an earlier
    // voucher of the block takes, refuses the block before anything of it is
    // written, as its own save would refuse that voucher.
    {
        const QString tomado = QStringLiteral("Ya se encuentra ese número de ficha registrado en el depósito. ");
        std::vector<qint64> deps;
        for (const Ficha &x : fichas_) deps.push_back(x.e.IDDeposito);
        std::set<std::pair<qint64, qint64>> numeros = numerosTomados(c, deps);
        for (const Ficha &x : fichas_)
            if (!numeros.emplace(x.e.IDDeposito, x.e.NumFicha).second) rehusa(tomado);
        Altas alta(c, AltaFicha, QStringLiteral("idficha"));
        db::Query &q = alta.q();
        for (std::size_t i = 0; i < n; ++i) {
            EstadoDeposito &e = fichas_[i].e;
            e.NumMovimiento = int(primero + qint64(i));
            e.NumPoliza = e.NumDeposito;
            e.TipoPoliza = QStringLiteral("RC");
            q.bind(QStringLiteral("d"), e.IDDeposito).bind(QStringLiteral("e"), empresa);
            q.bind(QStringLiteral("s"), sucursal).bind(QStringLiteral("n"), e.NumFicha);
            q.bind(QStringLiteral("nc"), QStringLiteral("Ficha %1").arg(e.NumFicha).left(23));
            q.bind(QStringLiteral("fecha"), e.FechaFicha.startOfDay());
            q.bind(QStringLiteral("t"), QVariant::fromValue(e.ValorFicha));
            q.bind(QStringLiteral("tc"), QVariant::fromValue(e.TipoCambio));
            q.bind(QStringLiteral("u"), texto(usuario));
            alta.agrega();
        }
        const std::vector<qint64> ids = alta.ids();
        for (std::size_t i = 0; i < n; ++i) {
            if (ids[i] <= 0) rehusa(tomado);
            fichas_[i].e.IDFicha = int(ids[i]);
        }
    }
    altaAcreedores();
    // One working state for the journal of every voucher (each voucher's
    // copied in before its lines), so that what it reads once (tax
    // subaccounts, salesmen) serves the whole block and its kept lines go in
    // one posting.
    EstadoDeposito w = fichas_.front().e;
    ContabilidadCobro conta(w);
    const ContabilidadCobro::Agrupadas agrupa{conta};
    // The customers' accounts and the invoices' salesmen and IEPS, read for
    // the whole block.
    LecturaCobros lectura;
    if (hayFacturas) {
        std::vector<FilaFactura> todas;
        for (const Ficha &x : fichas_) todas.insert(todas.end(), x.facturas.begin(), x.facturas.end());
        leeCobros(todas, conta, lectura);
    }
    escribeLineas(w, lectura, tipoOtros, tipoPrestamo);

    // The ledger lines of every voucher as its save posts them: its bank's
    // cargo for its value, its invoices' lines and commissions, then its
    // loan and its other income.
    for (Ficha &x : fichas_) {
        w = x.e;
        w.DescripcionMovimiento = QStringLiteral("Ficha No. ") + QString::number(w.NumFicha);
        if (!conta.linea("Cargo", w.IDCuentaBanco, w.ValorFicha, QStringLiteral("RC"), w.IDDeposito, false,
                         QStringLiteral("No se guardó el movimiento de cargo a la cuenta del banco. ")))
            rehusa(w.MensajeErrores);
        if (!x.cobros.empty()) {
            tipoDelCatalogo(w, QStringLiteral("Facturas"));
            // The voucher is written at its last step already.
            w.IDFichaPaso3 = w.IDFicha;
            if (!contabilizaCobros(w, x.cobradas, x.cobros, x.ids.data(), lectura, conta)) rehusa(w.MensajeErrores);
        }
        if (x.e.TotalPrestamoExterno > Currency()) {
            w.DescripcionMovimiento = descripcionPrestamo(x.prestamista);
            if (!conta.linea("Abono", w.IDSubCtaPrestamoExterno, w.TotalPrestamoExterno, QStringLiteral("Pres ext"),
                             w.IDAcreedorDiverso, false,
                             QStringLiteral("No se guardó el movimiento de Préstamos externos. ")))
                rehusa(w.MensajeErrores);
        }
        if (x.e.TotalOtrosIngresos > Currency()) {
            w.DescripcionMovimiento = QStringLiteral("Otros Ing.");
            if (!conta.linea("Abono", w.IDSubCtaOtrosIngresos, w.TotalOtrosIngresos, QStringLiteral("Otros Ing"), 0,
                             false, QStringLiteral("Hubo errores al guardar el detalle de Otros ingresos. ")))
                rehusa(w.MensajeErrores);
        }
    }
    if (!conta.postea()) rehusa(w.MensajeErrores);

    // The save's closing checks of every voucher, read together: its lines
    // add up to its value, its movement balances.
    {
        const qint64 primeraFicha = fichas_.front().e.IDFicha, ultimaFicha = fichas_.back().e.IDFicha;
        db::Query cuadre(c,
                         QStringLiteral("SELECT f.idficha AS id, f.totalficha AS total, (SELECT SUM(CASE WHEN "
                                        "d.restar = 1 THEN -d.cantidadpagada ELSE d.cantidadpagada END) FROM "
                                        "vista_fichas_detalles d WHERE d.idficha = f.idficha AND d.restar IN (0, "
                                        "1)) AS pagada FROM \"fichas deposito\" f WHERE f.idficha BETWEEN :a AND :b"));
        cuadre.bind(QStringLiteral("a"), primeraFicha).bind(QStringLiteral("b"), ultimaFicha);
        db::Query movimiento(
            c, QStringLiteral("SELECT nummovimiento AS m, SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'CARGO' THEN "
                              "importe ELSE 0 END) - SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'ABONO' THEN importe "
                              "ELSE 0 END) AS diferencia FROM vista_contabilidad WHERE idempresa = :e AND "
                              "nummovimiento BETWEEN :a AND :b GROUP BY nummovimiento"));
        movimiento.bind(QStringLiteral("e"), empresa)
            .bind(QStringLiteral("a"), primero)
            .bind(QStringLiteral("b"), primero + qint64(n) - 1);
        db::Pipeline envio(c);
        const db::Answer fichas = db::queueAnswer(cuadre);
        const db::Answer diferencias = db::queueAnswer(movimiento);
        envio.finish();
        QHash<qint64, qint64> descuadre;
        for (int r = 0; r < fichas.rows().rowCount(); ++r) {
            const db::Field pagada = fichas.rows().fieldAt(r, QStringLiteral("pagada"));
            descuadre.insert(
                fichas.rows().fieldAt(r, QStringLiteral("id")).asInt64(),
                fichas.rows().fieldAt(r, QStringLiteral("total")).asInt64() - (pagada.isNull() ? 0 : pagada.asInt64()));
        }
        QHash<qint64, qint64> diferencia;
        for (int r = 0; r < diferencias.rows().rowCount(); ++r) {
            const db::Field d = diferencias.rows().fieldAt(r, QStringLiteral("diferencia"));
            diferencia.insert(diferencias.rows().fieldAt(r, QStringLiteral("m")).asInt64(),
                              d.isNull() ? 0 : d.asInt64());
        }
        for (const Ficha &x : fichas_) {
            const EstadoDeposito &e = x.e;
            if (descuadre.value(e.IDFicha, -1) != 0)
                rehusa(QStringLiteral(" No se guardó correctamente el detalle de la ficha. "));
            if (diferencia.value(e.NumMovimiento, -1) != 0)
                rehusa(QStringLiteral("Los cargos y los abonos no son iguales. "));
        }
    }
    // Each voucher's link to its deposit; each deposit's total then grows
    // once, by the vouchers whose link was written.
    {
        // The block's vouchers are this unit's own rows: none may have a
        // link already.
        {
            QSet<qint64> propias;
            qint64 menor = fichas_.front().e.IDFicha, mayor = menor;
            for (const Ficha &x : fichas_) {
                propias.insert(x.e.IDFicha);
                menor = std::min<qint64>(menor, x.e.IDFicha);
                mayor = std::max<qint64>(mayor, x.e.IDFicha);
            }
            db::Query ligadas(
                c, QStringLiteral("SELECT idficha FROM \"depositos detalles\" WHERE idficha BETWEEN :a AND :b"));
            ligadas.bind(QStringLiteral("a"), menor).bind(QStringLiteral("b"), mayor);
            for (ligadas.open(); !ligadas.eof(); ligadas.next())
                if (propias.contains(ligadas.field(QStringLiteral("idficha")).asInt64()))
                    rehusa(QStringLiteral("Hubo errores en el registro de detalle del depósito"));
        }
        std::vector<qint64> ids;
        if (c.engine() == db::Engine::SQLite && c.transactionDepth() > 0) {
            std::vector<qint64> deps, fichas;
            for (const Ficha &x : fichas_) {
                deps.push_back(x.e.IDDeposito);
                fichas.push_back(x.e.IDFicha);
            }
            const std::set<qint64> hayDeposito =
                presentes(c, QStringLiteral("depositos"), QStringLiteral("iddeposito"), deps);
            const std::set<qint64> hayFicha =
                presentes(c, QStringLiteral("\"fichas deposito\""), QStringLiteral("idficha"), fichas);
            db::Query q(c, AltaEnlaceValores);
            for (const Ficha &x : fichas_) {
                const EstadoDeposito &e = x.e;
                if (!hayDeposito.count(e.IDDeposito) || !hayFicha.count(e.IDFicha)) {
                    ids.push_back(0);
                    continue;
                }
                q.bind(QStringLiteral("d"), e.IDDeposito).bind(QStringLiteral("f"), e.IDFicha);
                q.bind(QStringLiteral("u"), texto(usuario));
                ids.push_back(q.execRowId());
            }
        } else {
            Altas alta(c, AltaEnlace, QStringLiteral("iddepositodetalle"));
            db::Query &q = alta.q();
            for (const Ficha &x : fichas_) {
                const EstadoDeposito &e = x.e;
                q.bind(QStringLiteral("d"), e.IDDeposito).bind(QStringLiteral("f"), e.IDFicha);
                q.bind(QStringLiteral("u"), texto(usuario));
                alta.agrega();
            }
            ids = alta.ids();
        }
        std::map<int, Currency> totales;
        for (std::size_t i = 0; i < n; ++i) {
            if (ids[i] <= 0) rehusa(QStringLiteral("Hubo errores en el registro de detalle del depósito"));
            totales[fichas_[i].e.IDDeposito] += fichas_[i].e.ValorFicha;
        }
        db::Query suma(c,
                       QStringLiteral("UPDATE depositos SET totaldeposito = totaldeposito + :t WHERE iddeposito = :d"));
        db::Pipeline sumas(c);
        for (const auto &[deposito, total] : totales) {
            suma.bind(QStringLiteral("t"), QVariant::fromValue(total)).bind(QStringLiteral("d"), deposito);
            db::queue(suma);
        }
        sumas.finish();
    }
    dbmAdministrativo->NumMovimientoActual = int(primero + qint64(n) - 1);
    depositos.insert(nuevos.begin(), nuevos.end());
}

}  // namespace qv::depositos
