#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/aislamiento/SiembraDocumentos.h"
#include "tests/support/TestDatabase.h"

#include "data/Tfunc.h"
#include "data/TfuncAgencia.h"
#include "data/TfuncCotizaciones.h"
#include "documents/GuardadoPrefactura.h"
#include "platform/money/Currency.h"

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <vector>

namespace qv::test {

namespace {

// Every copy's ids are the original's plus its target's step, far above what
// the demo and the tests' own saves number.
constexpr qint64 Paso = 1000000;

// The highest id of each table once the copies are written: a copy's id is
// above Paso and at most this; a row written after the copies takes a higher
// one (or, where the engine's sequence numbers it, one below Paso).
QHash<QString, qint64> &ultimaCopia() {
    static QHash<QString, qint64> h;
    return h;
}

// The rows of `t` that are another's copy (`copias`) or not.
QString dondeCopias(const QString &tabla, const QString &id, bool copias) {
    const qint64 tope = ultimaCopia().value(tabla, 0);
    return copias ? QStringLiteral(" WHERE \"%1\" >= %2 AND \"%1\" <= %3").arg(id).arg(Paso).arg(tope)
                  : QStringLiteral(" WHERE \"%1\" < %2 OR \"%1\" > %3").arg(id).arg(Paso).arg(std::max(tope, Paso));
}

struct Destino {
    int empresa;
    int sucursal;  // 0: the company's own rows keep theirs
    qint64 paso;
};
// A company's own rows go to company 2; a branch's rows to the three others.
const Destino DeEmpresa{FirmaDosEmpresas::Empresa2, 0, Paso};
const Destino DeSucursal[] = {{1, FirmaDosEmpresas::Sucursal12, 2 * Paso},
                              {FirmaDosEmpresas::Empresa2, FirmaDosEmpresas::Sucursal21, 3 * Paso},
                              {FirmaDosEmpresas::Empresa2, FirmaDosEmpresas::Sucursal22, 4 * Paso}};

// Rows the company's every branch shares, whatever branch they were saved
// in: the key that numbers them holds no branch and every reader lists them
// by company (suppliers, products, the folio series of each CFDI kind).
const QStringList DeLaEmpresa = {QStringLiteral("proveedores"), QStringLiteral("productos"),
                                 QStringLiteral("empresas folios")};

// A table and its stored columns (a generated column is the engine's to
// write).
struct Tabla {
    QString nombre;
    QStringList columnas;
    QString id() const { return columnas.value(0); }
};

std::vector<Tabla> tablas(db::Connection &c) {
    // Every table's columns in one read (a read per table made the snapshots
    // of the saves' tests spend most of their time in the catalogue).
    std::vector<Tabla> out;
    db::Query q(c, c.engine() == db::Engine::SQLite
                       ? QStringLiteral("SELECT m.name AS t, p.name AS c FROM main.sqlite_master m "
                                        "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' "
                                        "AND m.name NOT LIKE 'sqlite_%' ORDER BY m.name, p.cid")
                       : QStringLiteral("SELECT k.table_name AS t, k.column_name AS c "
                                        "FROM information_schema.columns k JOIN information_schema.tables b "
                                        "ON b.table_schema = k.table_schema AND b.table_name = k.table_name "
                                        "WHERE k.table_schema = current_schema() AND b.table_type = 'BASE TABLE' "
                                        "AND k.is_generated = 'NEVER' ORDER BY k.table_name, k.ordinal_position"));
    for (q.open(); !q.eof(); q.next()) {
        const QString n = q.field(QStringLiteral("t")).asString();
        if (out.empty() || out.back().nombre != n) out.push_back(Tabla{n, {}});
        out.back().columnas << q.field(QStringLiteral("c")).asString();
    }
    return out;
}

QString cita(const QString &n) {
    return u'"' + n + u'"';
}

// One stored row as its column values.
using Fila = QVector<QVariant>;

QVector<Fila> filas(db::Connection &c, const Tabla &t, const QString &donde = {}) {
    QStringList cols;
    for (const QString &k : t.columnas) cols << cita(k);
    db::Query q(c, QStringLiteral("SELECT %1 FROM %2%3 ORDER BY 1").arg(cols.join(u','), cita(t.nombre), donde));
    QVector<Fila> out;
    for (q.open(); !q.eof(); q.next()) {
        Fila f;
        for (int i = 0; i < t.columnas.size(); ++i) f << q.value(i);
        out << f;
    }
    return out;
}

// Columns that name a row by another name than its table's id.
const QHash<QString, QString> &otrosNombres() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> m;
        for (const char *c :
             {"idcuentaiva", "idcuentafluctuacion", "idcuentaretiva", "idcuentaretisr", "idcuentaanticipo",
              "idcuentacontabledlls", "idcuentadepuracion", "idantecesor", "idctamayor", "idctatitulo",
              "idcuentaivaflete", "idcuentaotrosflete", "idcuentafluctanticipo"})
            m.insert(QString::fromLatin1(c), QStringLiteral("idcuentacontable"));
        for (const char *c : {"idfacturaoriginal", "idfacturaorig", "idfacturarel", "idfacturadr"})
            m.insert(QString::fromLatin1(c), QStringLiteral("idfactura"));
        for (const char *c : {"idremitente", "iddestinatario"})
            m.insert(QString::fromLatin1(c), QStringLiteral("idcliente"));
        for (const char *c : {"idbancoctaorigen", "idbancoctaben"})
            m.insert(QString::fromLatin1(c), QStringLiteral("idbancocuenta"));
        return m;
    }();
    return h;
}

// The id a column of `tabla` names: a cheque's and a deposit's bank account
// is its ledger subaccount, not the bank account's row.
QString nombreDe(const QString &tabla, const QString &col) {
    if (col == QLatin1String("idbancocuenta") &&
        (tabla == QLatin1String("cheques") || tabla == QLatin1String("depositos")))
        return QStringLiteral("idcuentacontable");
    return otrosNombres().value(col, col);
}

// A column that names a row of one table or another by the kind a column
// beside it gives: a purchase's documents (an invoice, a receipt or a
// quotation), a freight record's.
struct Polimorfa {
    const char *tabla, *columna, *tipo;
    QHash<QString, QString> nombres;  // kind -> the id it names
};
const std::vector<Polimorfa> &polimorfas() {
    // A ledger line's document and the document it was paid by (a cheque, a
    // deposit slip, an invoice).
    const QHash<QString, QString> documentos = {{QStringLiteral("CH"), QStringLiteral("idcheque")},
                                                {QStringLiteral("Ficha"), QStringLiteral("idficha")},
                                                {QStringLiteral("Fac"), QStringLiteral("idfactura")},
                                                {QStringLiteral("Pol"), QStringLiteral("idpoliza")},
                                                {QStringLiteral("Imp Fed."), QStringLiteral("idimpuesto")}};
    static const std::vector<Polimorfa> v = {
        {"contabilidad", "iddocumento", "documento", documentos},
        {"contabilidad", "iddocumentoref", "documentoref", documentos},
        {"compras detalles",
         "iddocumento",
         "tipodocumento",
         {{QStringLiteral("Factura"), QStringLiteral("idfactura")},
          {QStringLiteral("Recibo"), QStringLiteral("idrecibo")},
          {QStringLiteral("Cotizacion"), QStringLiteral("idcotizacion")}}},
        // A freight record's document (a remission).
        {"transportes", "iddocumento", "documento", {{QStringLiteral("Remision"), QStringLiteral("idremision")}}},
    };
    return v;
}

// The id a column of one row names, by the row's kind where the column is
// one of those above.
QString nombreEnFila(const QString &tabla, const QStringList &columnas, const QVector<QVariant> &fila,
                     const QString &col) {
    for (const Polimorfa &p : polimorfas())
        if (tabla == QLatin1String(p.tabla) && col == QLatin1String(p.columna)) {
            const qsizetype k = columnas.indexOf(QLatin1String(p.tipo));
            return k < 0 ? col : p.nombres.value(fila.value(k).toString(), col);
        }
    return nombreDe(tabla, col);
}

// What was copied: per id column name, each original id and whether it was a
// company's own row (copied once, to company 2) or a branch's (three times).
struct Copiados {
    QHash<QString, QHash<qint64, bool>> porId;  // id column -> id -> branch row
    QSet<QString> tablas;
};

void inserta(db::Connection &c, const Tabla &t, const Fila &f) {
    QStringList cols, marcas;
    for (int i = 0; i < t.columnas.size(); ++i) {
        cols << cita(t.columnas[i]);
        marcas << QStringLiteral(":v%1").arg(i);
    }
    db::Query q(
        c, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(cita(t.nombre), cols.join(u','), marcas.join(u',')));
    for (int i = 0; i < f.size(); ++i) q.bind(QStringLiteral("v%1").arg(i), f[i]);
    q.exec();
}

// The copy of `f` for `d`: its own id and every id that names a copied row
// moved by the step of the copy that row has there.
Fila copia(const Tabla &t, const Fila &f, const Destino &d, const Copiados &hechos, bool renumera) {
    Fila n = f;
    for (int i = 0; i < t.columnas.size(); ++i) {
        const QString &col = t.columnas[i];
        if (f[i].isNull()) continue;
        if (col == QLatin1String("idempresa")) {
            n[i] = d.empresa;
        } else if (col == QLatin1String("idsucursal")) {
            if (d.sucursal > 0 && f[i].toLongLong() != 0) n[i] = d.sucursal;
        } else if (i == 0) {
            n[i] = f[i].toLongLong() + d.paso;
        } else if (col.startsWith(QLatin1String("uuid")) && f[i].toString().trimmed().size() >= 12) {
            // A CFDI is filed once: a copy is another CFDI of its own, its
            // folio's last twelve digits the copy's.
            const QString u = f[i].toString().trimmed();
            n[i] = u.left(u.size() - 12) + QStringLiteral("%1").arg(d.paso / Paso, 12, 10, QLatin1Char('0'));
        } else if (renumera && col.startsWith(QLatin1String("num"))) {
            // A number of its own, and the texts made of it (the series and
            // number of an invoice, "A1") with it.
            if (f[i].metaType().id() == QMetaType::QString)
                n[i] = f[i].toString() + QStringLiteral("-%1").arg(d.paso / Paso);
            else
                n[i] = f[i].toLongLong() + d.paso;
        } else if (const auto it = hechos.porId.constFind(nombreEnFila(t.nombre, t.columnas, f, col));
                   it != hechos.porId.cend()) {
            const qint64 v = f[i].toLongLong();
            const auto r = it->constFind(v);
            if (r == it->cend()) continue;
            // A company's own row has one copy, in company 2; a branch row one
            // per branch, and a company row of company 2 (a ledger line) names
            // the copy in its first branch.
            if (*r)
                n[i] = v + (d.sucursal == 0 ? DeSucursal[1].paso : d.paso);
            else if (d.empresa != 1)
                n[i] = v + Paso;
        }
    }
    return n;
}

// Numbers the firm gives once across its companies (a load report's, the
// next after the highest any company holds): a copy takes the firm's next,
// as the window would give it.
const struct { const char *tabla, *columna; } NumerosDeLaFirma[] = {{"informe carga", "numinforme"}};

void siguienteDeLaFirma(db::Connection &c, const Tabla &t, Fila &f) {
    for (const auto &n : NumerosDeLaFirma) {
        const qsizetype k = t.nombre == QLatin1String(n.tabla) ? t.columnas.indexOf(QLatin1String(n.columna)) : -1;
        if (k < 0) continue;
        db::Query q(c,
                    QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(cita(t.columnas[k]), cita(t.nombre)));
        q.open();
        f[k] = q.value(0).toLongLong();
    }
}

// Writes one copy.  A company's numbers run over its branches, and some run
// over the whole firm database (trucks): a copy whose number is taken takes
// one of its own.  A copy refused even so is a failure when it is a
// company's own row; a branch row whose key holds no branch (a city's name
// within its company) stays with the first branch.
void copiaFila(db::Connection &c, const Tabla &t, const Fila &f, const Destino &d, const Copiados &hechos,
               QStringList &fallas) {
    for (const bool renumera : {false, true}) {
        try {
            db::Transaction tr(c);
            Fila n = copia(t, f, d, hechos, renumera);
            siguienteDeLaFirma(c, t, n);
            inserta(c, t, n);
            tr.commit();
            return;
        } catch (const db::DbError &e) {
            if (renumera && d.sucursal == 0) fallas << t.nombre + QStringLiteral(": ") + e.text();
        }
    }
}

}  // namespace

void FirmaDosEmpresas::siembra(db::Connection &c) {
    db::Transaction tr(c);
    auto escribe = [&](const QString &sql) {
        db::Query q(c, sql);
        q.exec();
    };
    escribe(QStringLiteral(
        "INSERT INTO polizas (idempresa, idsucursal, numpoliza, ejercicio, mes, idtipopoliza, fecha, descripcion) "
        "VALUES (1, 1, 1, 2024, 6, (SELECT MIN(idtipopoliza) FROM \"tipos polizas\" WHERE tipopoliza = 'Diario'), "
        "'2024-06-14', 'Traspaso de prueba')"));
    // Both lines on one subaccount of the company: the entry balances and
    // moves no balance.
    for (const char *tipo : {"Cargo", "Abono"})
        escribe(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, "
                               "idcuentacontable, importe, fecha, ejercicio, mes, idpoliza, descripcion) "
                               "SELECT 1, 1, '%1', (SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                               "WHERE idempresa = 1 AND esctamayor = 0), 1234500, '2024-06-14', 2024, 6, "
                               "(SELECT MAX(idpoliza) FROM polizas WHERE idempresa = 1), 'Traspaso de prueba'")
                    .arg(QLatin1String(tipo)));
    // The first supplier invoice's fiscal folio, as the import of its CFDI
    // stores it.
    escribe(QStringLiteral(
        "UPDATE facturas SET uuid = '5E2D3C41-7A9B-4C1D-8E6F-0A1B2C3D4E5F' WHERE idfactura = (SELECT MIN(idfactura) "
        "FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Proveedor')"));
    // The last supplier invoice left unpaid: the state its save gives it
    // before any payment.
    escribe(QStringLiteral(
        "UPDATE facturas SET estadoregistro = 'Pendiente de pago' WHERE idfactura = (SELECT MAX(idfactura) "
        "FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Proveedor')"));
    // The salesman's commission number 1 on the first customer invoice:
    // 5% of 1,000.00 collected, 50.00, pending.
    escribe(QStringLiteral(
        "INSERT INTO comisiones (idempresa, idsucursal, idvendedor, idfactura, numcomision, fecharegistro, "
        "tipocomision, porcentajecomision, importecobrado, subtotal, totalcomision, idmoneda, estadoregistro) "
        "SELECT 1, 1, (SELECT MIN(idvendedor) FROM vendedores WHERE idempresa = 1 AND idsucursal = 1), "
        "MIN(idfactura), 1, '2024-06-14', 'Cobranza', 50000, 10000000, 500000, 500000, 1, 'Activo' FROM facturas "
        "WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Cliente'"));
    escribe(
        QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, numremision, tiporemision, prefijo, "
                       "idcliente, fecharemision) VALUES (1, 1, 1, 'Cliente', 'R', 2, '2024-06-14')"));
    escribe(
        QStringLiteral("INSERT INTO recibos (idempresa, idsucursal, numrecibo, tiporecibo, idcliente, fecharecibo) "
                       "VALUES (1, 1, 1, 'Cliente', 2, '2024-06-14')"));
    tr.commit();
}

QStringList FirmaDosEmpresas::siembraDocumentos() {
    db::Connection &c = func->Conexion();
    Siembra s(c);
    const QDateTime dia(QDate(2024, 6, 14), QTime(10, 0));
    // A bank account names its ledger subaccount.
    const int banco = int(s.uno(
        QStringLiteral("SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 AND idsucursal = 1")));
    Tfunc::Cheque ch;
    ch.idEmpresa = ch.idSucursal = 1;
    ch.idBancoCuenta = banco;
    ch.tipoCheque = QStringLiteral("Cheque");
    ch.numCheque = 1;
    ch.fecha = dia;
    ch.totalCheque = qv::Currency::fromString(QStringLiteral("1234.57"));
    ch.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
    ch.usuario = QStringLiteral("prueba");
    if (const int idCheque = s.revisa("cheque", func->AltaCheques(ch)); idCheque > 0) {
        Tfunc::ChequeDetalle d;
        d.idCheque = idCheque;
        d.idCuentaContable =
            int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                     "contables\" WHERE idempresa = 1 AND idsucursal = 1 "
                                     "AND esctamayor = 0")));
        d.cantidadPagada = ch.totalCheque;
        s.revisa("línea del cheque", func->AltaChequesDetalles(d));
        // Its entry, one movement of its own: the line's account charged and
        // the bank credited, both lines in one unit (a movement balances).
        db::Transaction asiento(c);
        const int movimiento = int(
            s.uno(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 FROM contabilidad WHERE idempresa = 1")));
        for (const bool cargo : {true, false}) {
            Tfunc::MovimientoContable m;
            m.idEmpresa = 1;
            m.numMovimiento = movimiento;
            m.tipoMovimiento = cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono");
            m.idCuentaContable = cargo ? d.idCuentaContable : banco;
            m.importe = ch.totalCheque;
            m.idDocumento = idCheque;
            m.documento = QStringLiteral("CH");
            m.tipoPoliza = QStringLiteral("Egresos");
            m.numPoliza = 1;
            m.fecha = dia;
            m.ejercicio = 2024;
            m.mes = 6;
            m.descripcion = ch.beneficiario;
            s.revisa("asiento del cheque", func->AltaContabilidad(m));
        }
        asiento.commit();
    }
    // A transfer of 2,500.00 and a debit-card payment of 318.40 from the same
    // account, number 1 of June each.
    for (const auto &[tipo, importe] :
         {std::pair{"Transferencia", "2500.00"}, std::pair{"Tarjeta de Débito", "318.40"}}) {
        Tfunc::Cheque t = ch;
        t.tipoCheque = QString::fromUtf8(tipo);
        t.totalCheque = qv::Currency::fromString(QString::fromLatin1(importe));
        s.revisa(tipo, func->AltaCheques(t));
    }
    const int idFactura = int(s.uno(QStringLiteral(
        "SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Cliente'")));
    // The first invoice is a lease: its property's tax account and place.
    s.revisa("arrendamiento", func->AltaFacturaArrendamiento(idFactura, QStringLiteral("014-023-0057"),
                                                             QStringLiteral("Av. Juárez 118, Pachuca, Hidalgo")));
    // The second invoice bears a notary's complement: a sale of a house
    // before notary 27 of Hidalgo, instrument 4521, for 1,500,000.00, the
    // fees 25,000.00 and their VAT 4,000.00; one seller and one buyer, 100%
    // each.
    const int idFacturaNotario = int(s.uno(
        QStringLiteral(
            "SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Cliente' "
            "AND idfactura > %1")
            .arg(idFactura)));
    const int entidad = int(s.uno(QStringLiteral("SELECT MIN(identidadsat) FROM \"entidades sat\"")));
    if (const int idNotario = s.revisa("notario", func->AltaNotarios(0, QStringLiteral("LIC. MARTA OLVERA ISLAS"),
                                                                     QStringLiteral("OEIM700312MHGLSR05"), 27, entidad,
                                                                     QStringLiteral("Pachuca de Soto")));
        idNotario > 0 && idFacturaNotario > 0) {
        const int idComplemento =
            s.revisa("complemento de notarios",
                     func->AltaFacturaNotarios(idFacturaNotario, idNotario, 4521, dia,
                                               qv::Currency::fromString(QStringLiteral("1500000.00")),
                                               qv::Currency::fromString(QStringLiteral("25000.00")),
                                               qv::Currency::fromString(QStringLiteral("4000.00")), false, false));
        if (idComplemento > 0) {
            const int idFN = func->IDFacturaNotario(idFacturaNotario);
            s.revisa("inmueble",
                     func->AltaFacturaNotariosInmuebles(idFN, QStringLiteral("03"), QStringLiteral("Av. Revolución"),
                                                        QStringLiteral("214"), QString(), QStringLiteral("Periodista"),
                                                        QStringLiteral("Pachuca"), QString(), QStringLiteral("048"),
                                                        entidad, QStringLiteral("MEX"), QStringLiteral("42060")));
            const qv::Currency cien = qv::Currency::fromString(QStringLiteral("100"));
            s.revisa("enajenante", func->AltaFacturaNotariosEnajenantes(
                                       idFN, QStringLiteral("JOSÉ"), QStringLiteral("PÉREZ"), QStringLiteral("LUNA"),
                                       QStringLiteral("PELJ650101AB1"), QStringLiteral("PELJ650101HHGRNS02"), cien));
            s.revisa("adquiriente", func->AltaFacturaNotariosAdquirientes(
                                        idFN, QStringLiteral("ANA"), QStringLiteral("RUIZ"), QStringLiteral("SOSA"),
                                        QStringLiteral("RUSA800202CD2"), QStringLiteral("RUSA800202MHGZSN07"), cien));
        }
    }
    // The journal entry's two lines: 123.45 charged and credited.
    const int idPoliza =
        int(s.uno(QStringLiteral("SELECT MIN(idpoliza) FROM polizas WHERE idempresa = 1 AND idsucursal = 1")));
    const int subcuenta =
        int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                 "WHERE idempresa = 1 AND idsucursal = 1 AND esctamayor = 0")));
    const qv::Currency traspaso = qv::Currency::fromString(QStringLiteral("123.45"));
    s.revisa("cargo de la póliza", func->AltaPolizaDetalle(idPoliza, subcuenta, traspaso, qv::Currency(), 0,
                                                           QStringLiteral("Traspaso de prueba"), dia));
    s.revisa("abono de la póliza", func->AltaPolizaDetalle(idPoliza, subcuenta, qv::Currency(), traspaso, 0,
                                                           QStringLiteral("Traspaso de prueba"), dia));
    // A line of 2.000 units at 87.50 on the remission and on the receipt:
    // 175.00 and 16% VAT, 28.00.
    {
        Tfunc::LineaVenta l;
        l.idDocumento =
            int(s.uno(QStringLiteral("SELECT MIN(idremision) FROM remisiones WHERE idempresa = 1 AND idsucursal = 1")));
        l.idProducto = int(s.uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1")));
        l.descripcion = QStringLiteral("Control de juego");
        l.precioUnitario = qv::Rate::fromString(QStringLiteral("87.5"));
        l.cantidad = qv::Currency::fromString(QStringLiteral("2"));
        l.importe = l.subtotal = l.subtotalAntRet = qv::Currency::fromString(QStringLiteral("175.00"));
        l.porcentajeIVA = qv::Currency::fromString(QStringLiteral("16"));
        l.iva = qv::Currency::fromString(QStringLiteral("28.00"));
        l.totalPagar = qv::Currency::fromString(QStringLiteral("203.00"));
        l.fechaRegistro = dia;
        s.revisa("línea de la remisión", func->AltaRemisionDetalle(l));
        Tfunc::ReciboDetalle r;
        r.idRecibo =
            int(s.uno(QStringLiteral("SELECT MIN(idrecibo) FROM recibos WHERE idempresa = 1 AND idsucursal = 1")));
        r.idProducto = l.idProducto;
        r.descripcion = l.descripcion;
        r.precioUnitario = qv::Currency::fromString(QStringLiteral("87.50"));
        r.cantidad = l.cantidad;
        r.importe = r.subtotal = r.subtotalAntRet = l.subtotal;
        r.porcentajeIVA = l.porcentajeIVA;
        r.iva = l.iva;
        r.totalPagar = l.totalPagar;
        r.fechaRegistro = dia;
        r.usuario = QStringLiteral("prueba");
        s.revisa("línea del recibo", func->AltaReciboDetalle(r));
    }
    s.revisa("correo de la empresa",
             func->AltaEmpresaCorreo(QStringLiteral("Facturación"), QStringLiteral("facturas@ejemplo.mx"), QString(),
                                     QStringLiteral("facturas"), QStringLiteral("clave"),
                                     QStringLiteral("smtp.ejemplo.mx"), 587, QString(), 0, QStringLiteral("Factura %s"),
                                     QStringLiteral("Adjunta su factura"), true));
    if (const int idDeposito = s.revisa("depósito", func->AltaDepositos(1, 1, 1, banco, 2024, 6)); idDeposito > 0) {
        const int idFicha = s.revisa(
            "ficha",
            func->AltaFichas(idDeposito, 1, 1, 1, dia, qv::Currency::fromString(QStringLiteral("1160.00")), qv::Rate(1),
                             QStringLiteral("prueba"), qv::Currency(), qv::Currency(), qv::Currency()));
        // The slip's one line: 1,160.00 by transfer on the first invoice.
        if (idFicha > 0) {
            Tfunc::FichaDetalle l;
            l.idFicha = idFicha;
            l.idFactura = idFactura;
            l.cantidadPagada = qv::Currency::fromString(QStringLiteral("1160.00"));
            l.formaPago = QStringLiteral("03");
            l.descripcion = QStringLiteral("Cobro de la factura");
            s.revisa("línea de la ficha", func->AltaFichasDetalles(l));
            // Its entry: the bank charged and the customer credited, each
            // line the invoice's, referred to the slip.
            const int cuentaCliente =
                int(s.uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = "
                                         "(SELECT idcliente FROM facturas WHERE idfactura = %1)")
                              .arg(idFactura)));
            db::Transaction asiento(c);
            const int movimiento = int(s.uno(
                QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 FROM contabilidad WHERE idempresa = 1")));
            for (const bool cargo : {true, false}) {
                Tfunc::MovimientoContable m;
                m.idEmpresa = 1;
                m.numMovimiento = movimiento;
                m.tipoMovimiento = cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono");
                m.idCuentaContable = cargo ? banco : cuentaCliente;
                m.importe = l.cantidadPagada;
                m.idDocumento = idFactura;
                m.documento = QStringLiteral("Fac");
                m.idDocumentoRef = idFicha;
                m.documentoRef = QStringLiteral("Ficha");
                m.tipoPoliza = QStringLiteral("Ingresos");
                m.numPoliza = 1;
                m.fecha = dia;
                m.ejercicio = 2024;
                m.mes = 6;
                m.descripcion = l.descripcion;
                s.revisa("asiento de la ficha", func->AltaContabilidad(m));
            }
            asiento.commit();
        }
    }
    Tfunc::Nota n;
    n.idEmpresa = n.idSucursal = 1;
    n.idCliente = int(s.uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = %1").arg(idFactura)));
    n.numNota = 1;
    n.tipoNota = QStringLiteral("Crédito");
    n.tipoFactura = QStringLiteral("Cliente");
    n.fecha = dia;
    n.idMoneda = int(s.uno(QStringLiteral("SELECT idmoneda FROM facturas WHERE idfactura = %1").arg(idFactura)));
    n.serie = QStringLiteral("NC");
    n.subtotal = n.totalPagar = qv::Currency::fromString(QStringLiteral("11.60"));
    if (const int idNota = s.revisa("nota", func->AltaNota(n)); idNota > 0) {
        Tfunc::FacturaRegistro r;
        r.idFactura = idFactura;
        r.fechaRegistro = dia;
        r.cantidadPagada = n.totalPagar;
        r.formaPago = QStringLiteral("Nota");
        r.idNota = idNota;
        r.estadoRegistro = QStringLiteral("Pendiente de pago");
        s.revisa("aplicación de la nota", func->AltaFacturaRegistro(r));
        // Its one line: 10.00 and 16% VAT, 1.60.
        Tfunc::NotaDetalle d;
        d.idNota = idNota;
        d.idFactura = idFactura;
        d.descripcion = QStringLiteral("Descuento por pronto pago");
        d.cantidad = qv::Currency::fromString(QStringLiteral("1"));
        d.precio = d.subtotal = qv::Currency::fromString(QStringLiteral("10.00"));
        d.porcentajeIVA = qv::Currency::fromString(QStringLiteral("16"));
        d.iva = qv::Currency::fromString(QStringLiteral("1.60"));
        d.totalPagar = n.totalPagar;
        s.revisa("línea de la nota", func->AltaNotaDetalle(d));
    }
    // A petty-cash reimbursement of the first supplier and a driver's
    // settlement, each of one receipt of 116.00 (100.00 and 16.00 of VAT).
    Tfunc::ImportesCaja caja;
    caja.importe = caja.subtotal = caja.subtotalAntRet = qv::Currency::fromString(QStringLiteral("100.00"));
    caja.iva = qv::Currency::fromString(QStringLiteral("16.00"));
    caja.total = qv::Currency::fromString(QStringLiteral("116.00"));
    const int chofer =
        int(s.uno(QStringLiteral("SELECT MIN(idchofer) FROM choferes WHERE idempresa = 1 AND idsucursal = 1")));
    for (const bool liquidacion : {false, true}) {
        const int idCaja = liquidacion ? s.revisa("liquidación", func->AltaCajaLiq(1, 1, 1, chofer, dia, caja))
                                       : s.revisa("caja chica", func->AltaCajaChica(1, 1, 1, 0, dia, caja));
        if (idCaja <= 0) continue;
        Tfunc::ComprobanteGasto g;
        g.idDocumento = idCaja;
        g.numFactura = 1;
        g.descripcion = QStringLiteral("Papelería");
        g.importe = g.subtotal = g.subtotalAntRet = caja.subtotal;
        g.porcentajeIVA = qv::Currency::fromString(QStringLiteral("16"));
        g.iva = caja.iva;
        g.total = caja.total;
        g.idCuentaContable =
            int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                     "contables\" WHERE idempresa = 1 AND idsucursal = 1 "
                                     "AND esctamayor = 0")));
        g.esFactura = true;
        s.revisa("comprobante de caja", func->AltaCajaChicaDetalle(g));
    }
    // A quotation of the second customer, series C number 1, of one line of
    // 3.000 units at 250.00: 750.00 and 16% VAT, 120.00.
    Tfunc::DocumentoVenta cot;
    cot.idEmpresa = cot.idSucursal = 1;
    cot.idCliente = 2;
    cot.prefijo = QStringLiteral("C");
    cot.numero = 1;
    cot.idMoneda = 1;
    cot.fecha = dia;
    cot.porcIVA = qv::Currency::fromString(QStringLiteral("16"));
    cot.importe = cot.subtotal = cot.subtotalAntRet = qv::Currency::fromString(QStringLiteral("750.00"));
    cot.iva = qv::Currency::fromString(QStringLiteral("120.00"));
    cot.totalPagar = qv::Currency::fromString(QStringLiteral("870.00"));
    if (const int idCot = s.revisa("cotización", TfuncCotizaciones().AltaCotizaciones(cot)); idCot > 0) {
        Tfunc::LineaVenta l;
        l.idDocumento = idCot;
        l.idProducto = int(s.uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1")));
        l.descripcion = QStringLiteral("Control de juego");
        l.precioUnitario = qv::Rate(250);
        l.cantidad = qv::Currency::fromString(QStringLiteral("3"));
        l.importe = l.subtotal = l.subtotalAntRet = cot.subtotal;
        l.porcentajeIVA = cot.porcIVA;
        l.iva = cot.iva;
        l.totalPagar = cot.totalPagar;
        l.fechaRegistro = dia;
        s.revisa("línea de la cotización", TfuncCotizaciones().AltaCotizacionDetalle(l));
    }
    // A purchase of series A number 1 made of the first supplier invoice.
    const int facProv = int(s.uno(QStringLiteral(
        "SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 AND idsucursal = 1 AND tipofactura = 'Proveedor'")));
    TfuncAgencia::Compra compra;
    compra.idEmpresa = compra.idSucursal = 1;
    compra.serie = QStringLiteral("A");
    compra.idProveedor =
        int(s.uno(QStringLiteral("SELECT idproveedor FROM facturas WHERE idfactura = %1").arg(facProv)));
    compra.idMoneda = 1;
    compra.tipoCambio = qv::Currency::fromString(QStringLiteral("1"));
    compra.subtotal = compra.importe = compra.subtotalAntRet = qv::Currency::fromString(QStringLiteral("1000.00"));
    compra.porcentajeIVA = qv::Currency::fromString(QStringLiteral("16"));
    compra.iva = qv::Currency::fromString(QStringLiteral("160.00"));
    compra.totalPagar = qv::Currency::fromString(QStringLiteral("1160.00"));
    if (const int idCompra = s.revisa("compra", TfuncAgencia().AltaCompras(1, compra)); idCompra > 0)
        s.revisa("factura de la compra", TfuncAgencia().AltaComprasDet(idCompra, facProv, QStringLiteral("Factura")));
    // May's federal income tax, paid in June with the payment line
    // 0424ABCD123456789012: 3,456.00, and its entry (the tax charged, the
    // bank credited) in one movement.
    Tfunc::Impuesto imp;
    imp.idEmpresa = imp.idSucursal = 1;
    imp.idTipoImpuesto = int(s.uno(QStringLiteral("SELECT MIN(idtipoimpuesto) FROM \"tipos impuesto\"")));
    imp.ejercicio = 2024;
    imp.mes = 5;
    imp.fechaPago = dia;
    imp.numOperacion = QStringLiteral("7781204");
    imp.totalImpuesto = imp.totalContribuciones = imp.impuesto = imp.impACargo = imp.total =
        qv::Currency::fromString(QStringLiteral("3456.00"));
    imp.formaPago = QStringLiteral("Transferencia");
    imp.lineaCaptura = QStringLiteral("0424ABCD123456789012");
    if (const int idImpuesto = s.revisa("impuesto", func->AltaImpuesto(imp)); idImpuesto > 0) {
        db::Transaction asiento(c);
        const int movimiento = int(
            s.uno(QStringLiteral("SELECT COALESCE(MAX(nummovimiento), 0) + 1 FROM contabilidad WHERE idempresa = 1")));
        for (const bool cargo : {true, false}) {
            Tfunc::MovimientoContable m;
            m.idEmpresa = 1;
            m.numMovimiento = movimiento;
            m.tipoMovimiento = cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono");
            m.idCuentaContable =
                cargo ? int(s.uno(QStringLiteral("SELECT MAX(idcuentacontable) FROM \"catalogo cuentas contables\" "
                                                 "WHERE idempresa = 1 AND idsucursal = 1 AND esctamayor = 0")))
                      : banco;
            m.importe = imp.total;
            m.idDocumento = idImpuesto;
            m.documento = QStringLiteral("Imp Fed.");
            m.tipoPoliza = QStringLiteral("Egresos");
            m.numPoliza = 2;
            m.fecha = dia;
            m.ejercicio = 2024;
            m.mes = 6;
            m.descripcion = QStringLiteral("ISR de mayo");
            s.revisa("asiento del impuesto", func->AltaContabilidad(m));
        }
        asiento.commit();
    }
    // The first fortnight's payroll of June: 12,345.67 to pay.
    s.revisa("nómina",
             func->AltaNominas(1, 1, 2024, 6, QStringLiteral("Quincenal"), 1, QStringLiteral("Primera quincena"),
                               qv::Currency::fromString(QStringLiteral("12345.67")), dia, 1, 1, qv::Currency(),
                               QStringLiteral("prueba")));
    const int proveedor = int(s.uno(QStringLiteral("SELECT MIN(idproveedor) FROM proveedores WHERE idempresa = 1")));
    s.revisa(
        "anticipo",
        func->AltaAnticipo(
            QStringLiteral("Proveedor"), 0, proveedor, 1, dia, qv::Currency::fromString(QStringLiteral("500.00")),
            qv::Rate(1), qv::Currency(),
            int(s.uno(QStringLiteral("SELECT idmoneda FROM proveedores WHERE idproveedor = %1").arg(proveedor))), 0, 0,
            QStringLiteral("Anticipo"),
            int(s.uno(
                QStringLiteral("SELECT idcuentacontable FROM proveedores WHERE idproveedor = %1").arg(proveedor)))));
    // A pre-invoice of the second customer, series PF, of one line of
    // 2.500 units at 480.00: 1,200.00 and 16% VAT, 192.00; 1,392.00 to pay.
    {
        documents::CabeceraPrefactura cab;
        TfuncPrefacturas::Prefactura &p = cab.datos;
        p.idCliente = 2;
        p.serie = QStringLiteral("PF");
        p.fecha = dia;
        p.fechaVenc = dia.addDays(30);
        p.idCatMoneda = 1;
        p.subtotal = qv::Currency::fromString(QStringLiteral("1200.00"));
        p.iva = qv::Currency::fromString(QStringLiteral("192.00"));
        p.totalPagar = qv::Currency::fromString(QStringLiteral("1392.00"));
        cab.numero = documents::numeroPropuestoPrefactura(p.tipoPrefactura, p.serie, 1);
        cab.folioPropuesto = p.folio = QStringLiteral("PF") + QString::number(cab.numero);
        documents::LineaPrefactura l;
        l.fila = 1;
        TfuncPrefacturas::PrefacturaDetalle &d = l.detalle;
        d.idProducto = int(s.uno(QStringLiteral("SELECT MIN(idproducto) FROM productos WHERE idempresa = 1")));
        d.descripcion = QStringLiteral("Control de juego");
        d.cantidad = qv::Currency::fromString(QStringLiteral("2.5"));
        d.precioUnitario = qv::Currency::fromString(QStringLiteral("480.00"));
        d.importe = d.subtotal = d.subtotalAntRet = p.subtotal;
        d.porcentajeIVA = qv::Currency(16);
        d.iva = p.iva;
        d.totalPagar = p.totalPagar;
        d.idCuentaContable =
            int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                     "contables\" WHERE idempresa = 1 AND idsucursal = 1 "
                                     "AND esctamayor = 0")));
        d.idCatProdServ =
            int(s.uno(QStringLiteral("SELECT idcatalogoprodserv FROM \"cat claveprodserv\" WHERE "
                                     "claveprodserv = '86121502'")));
        d.idCatClaveUnidad =
            int(s.uno(QStringLiteral("SELECT idcatclaveunidad FROM \"cat claveunidad\" WHERE claveunidad = 'E48'")));
        const documents::PrefacturaGuardada g = documents::guardaPrefactura(cab, {l});
        if (g.idPrefactura <= 0) s.fallas << QStringLiteral("prefactura: ") + g.mensaje;
    }
    s.fallas << siembraOtrosDocumentos();
    return s.fallas;
}

QStringList FirmaDosEmpresas::replica(db::Connection &c, Copias copias) {
    QStringList fallas;
    const bool empresa = copias & OtraEmpresa, sucursal = copias & OtraSucursal;
    const auto seCopia = [&](const Destino &d) { return d.empresa == 1 ? sucursal : empresa; };
    const std::vector<Tabla> todas = tablas(c);
    auto intenta = [&](const QString &tabla, const std::function<void()> &escribe) {
        try {
            db::Transaction tr(c);
            escribe();
            tr.commit();
        } catch (const db::DbError &e) {
            fallas << tabla + QStringLiteral(": ") + e.text();
        }
    };
    // The second company and the branches.
    for (const Tabla &t : todas) {
        if (t.nombre == QLatin1String("empresas") && empresa) {
            intenta(t.nombre, [&] {
                for (Fila f : filas(c, t, QStringLiteral(" WHERE idempresa = 1"))) {
                    for (int i = 0; i < t.columnas.size(); ++i) {
                        const QString &k = t.columnas[i];
                        if (k == QLatin1String("idempresa")) f[i] = Empresa2;
                        if (k == QLatin1String("numempresa")) f[i] = Empresa2;
                        if (k == QLatin1String("razonsocial") || k == QLatin1String("nombrecorto"))
                            f[i] = f[i].toString() + QStringLiteral(" DOS");
                    }
                    inserta(c, t, f);
                }
            });
        } else if (t.nombre == QLatin1String("sucursales")) {
            intenta(t.nombre, [&] {
                const QVector<Fila> base = filas(c, t, QStringLiteral(" WHERE idsucursal = 1"));
                const struct {
                    int id, empresa, numero;
                } otras[] = {{Sucursal12, 1, 2}, {Sucursal21, Empresa2, 1}, {Sucursal22, Empresa2, 2}};
                for (const Fila &b : base)
                    for (const auto &o : otras) {
                        if ((o.empresa == 1 && !sucursal) || (o.empresa != 1 && !empresa)) continue;
                        Fila f = b;
                        for (int i = 0; i < t.columnas.size(); ++i) {
                            const QString &k = t.columnas[i];
                            if (k == QLatin1String("idsucursal")) f[i] = o.id;
                            if (k == QLatin1String("idempresa")) f[i] = o.empresa;
                            if (k == QLatin1String("numsucursal")) f[i] = o.numero;
                            if (k == QLatin1String("razonsocial"))
                                f[i] = f[i].toString() + QStringLiteral(" %1-%2").arg(o.empresa).arg(o.numero);
                        }
                        inserta(c, t, f);
                    }
            });
        }
    }

    // First every table of a company's rows, then, until nothing is left,
    // the tables whose rows hang from copied rows (lines, registers, links).
    Copiados hechos;
    const auto esPropia = [](const Tabla &t) {
        return t.nombre == QLatin1String("empresas") || t.nombre == QLatin1String("sucursales") ||
               t.nombre.startsWith(QLatin1String("qv_")) || !t.id().startsWith(QLatin1String("id"));
    };
    struct Pendiente {
        const Tabla *t;
        QVector<Fila> f;
        QVector<bool> deSucursal;
    };
    std::vector<Pendiente> ronda;
    for (const Tabla &t : todas) {
        if (esPropia(t) || !t.columnas.contains(QLatin1String("idempresa"))) continue;
        Pendiente p{&t, filas(c, t, QStringLiteral(" WHERE idempresa = 1")), {}};
        const int s = int(t.columnas.indexOf(QLatin1String("idsucursal")));
        const bool deEmpresa = DeLaEmpresa.contains(t.nombre);
        for (const Fila &f : p.f) p.deSucursal << (!deEmpresa && s >= 0 && f[s].toLongLong() == 1);
        ronda.push_back(p);
    }
    for (int vuelta = 0; vuelta < 6 && !ronda.empty(); ++vuelta) {
        for (const Pendiente &p : ronda) {
            hechos.tablas.insert(p.t->nombre);
            for (int r = 0; r < p.f.size(); ++r) hechos.porId[p.t->id()][p.f[r][0].toLongLong()] = p.deSucursal[r];
        }
        for (const Pendiente &p : ronda) {
            for (int r = 0; r < p.f.size(); ++r) {
                if (!p.deSucursal[r]) {
                    if (empresa) copiaFila(c, *p.t, p.f[r], DeEmpresa, hechos, fallas);
                    continue;
                }
                for (const Destino &d : DeSucursal)
                    if (seCopia(d)) copiaFila(c, *p.t, p.f[r], d, hechos, fallas);
            }
        }
        // The rows of tables not copied yet that name a copied row (by any
        // id column but their own).
        std::vector<Pendiente> siguiente;
        for (const Tabla &t : todas) {
            if (esPropia(t) || hechos.tablas.contains(t.nombre)) continue;
            QVector<int> refs;
            for (int i = 1; i < t.columnas.size(); ++i)
                if (t.columnas[i] != t.id() &&
                    (hechos.porId.contains(nombreDe(t.nombre, t.columnas[i])) ||
                     std::any_of(polimorfas().cbegin(), polimorfas().cend(), [&](const Polimorfa &p) {
                         return t.nombre == QLatin1String(p.tabla) && t.columnas[i] == QLatin1String(p.columna);
                     })))
                    refs << i;
            if (refs.isEmpty()) continue;
            Pendiente p{&t, {}, {}};
            for (const Fila &f : filas(c, t)) {
                if (f[0].toLongLong() >= Paso) continue;
                for (int i : refs) {
                    const auto &ids = hechos.porId[nombreEnFila(t.nombre, t.columnas, f, t.columnas[i])];
                    const auto it = ids.constFind(f[i].toLongLong());
                    if (f[i].isNull() || it == ids.cend()) continue;
                    p.f << f;
                    p.deSucursal << *it;
                    break;
                }
            }
            if (!p.f.isEmpty()) siguiente.push_back(p);
        }
        ronda = std::move(siguiente);
    }
    // The companies' and branches' copies keep small ids of their own
    // (company 2, branches 2 to 4): on PostgreSQL the sequence is moved past
    // them, so a company or branch a save adds takes the next id as it would
    // in a firm that had them.
    if (onPostgres())
        for (const auto &[tabla, id] : {std::pair{"empresas", "idempresa"}, std::pair{"sucursales", "idsucursal"}}) {
            db::Query q(c, QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), (SELECT MAX(%2) FROM %1))")
                               .arg(QLatin1String(tabla), QLatin1String(id)));
            q.open();
        }
    for (const Tabla &t : todas) {
        if (esPropia(t) && t.nombre != QLatin1String("empresas") && t.nombre != QLatin1String("sucursales")) continue;
        db::Query q(c, QStringLiteral("SELECT MAX(%1) AS m FROM %2").arg(cita(t.id()), cita(t.nombre)));
        q.open();
        ultimaCopia()[t.nombre] = q.value(0).toLongLong();
    }
    return fallas;
}

// Company 1's branches but the copy of branch 1 (there once company 2's
// copies are written): branch 1 and any branch a save adds.
static QString ramasPropias() {
    return QStringLiteral(
               "idempresa = 1 AND (idsucursal <> %1 OR NOT EXISTS (SELECT 1 FROM sucursales o WHERE "
               "o.idempresa <> 1))")
        .arg(FirmaDosEmpresas::Sucursal12);
}

QStringList FirmaDosEmpresas::ajenas(db::Connection &c) {
    QStringList out;
    for (const Tabla &t : tablas(c)) {
        if (t.nombre.startsWith(QLatin1String("qv_")) || !t.id().startsWith(QLatin1String("id"))) continue;
        QString donde = dondeCopias(t.nombre, t.id(), true);
        if (t.nombre == QLatin1String("empresas")) donde = QStringLiteral(" WHERE idempresa <> 1");
        if (t.nombre == QLatin1String("sucursales")) donde = QStringLiteral(" WHERE NOT (") + ramasPropias() + u')';
        quint64 huella = 0;
        const QVector<Fila> fs = filas(c, t, donde);
        for (const Fila &f : fs) {
            QString texto;
            for (const QVariant &v : f) texto += v.toString() + QChar(0x1f);
            huella += qHash(texto, 7u);
        }
        if (!fs.isEmpty()) out << QStringLiteral("%1:%2:%3").arg(t.nombre).arg(fs.size()).arg(huella);
    }
    return out;
}

FirmaDosEmpresas::Huellas FirmaDosEmpresas::propias(db::Connection &c) {
    Huellas out;
    for (const Tabla &t : tablas(c)) {
        if (t.nombre.startsWith(QLatin1String("qv_")) || !t.id().startsWith(QLatin1String("id"))) continue;
        QString donde = dondeCopias(t.nombre, t.id(), false);
        if (t.nombre == QLatin1String("empresas")) donde = QStringLiteral(" WHERE idempresa = 1");
        if (t.nombre == QLatin1String("sucursales")) donde = QStringLiteral(" WHERE ") + ramasPropias();
        auto &filasTabla = out[t.nombre];
        for (const Fila &f : filas(c, t, donde)) {
            QString texto;
            for (const QVariant &v : f) texto += v.toString() + QChar(0x1f);
            filasTabla.insert(f[0].toLongLong(), qHash(texto, 7u));
        }
    }
    return out;
}

QStringList FirmaDosEmpresas::cambios(const Huellas &antes, const Huellas &despues) {
    QStringList out;
    QStringList nombres = despues.keys();
    for (const QString &n : antes.keys())
        if (!nombres.contains(n)) nombres << n;
    nombres.sort();
    for (const QString &n : nombres) {
        const auto a = antes.value(n), d = despues.value(n);
        int altas = 0, bajas = 0, cambiadas = 0;
        for (auto it = d.cbegin(); it != d.cend(); ++it) {
            const auto v = a.constFind(it.key());
            if (v == a.cend())
                ++altas;
            else if (*v != it.value())
                ++cambiadas;
        }
        for (auto it = a.cbegin(); it != a.cend(); ++it)
            if (!d.contains(it.key())) ++bajas;
        if (altas || bajas || cambiadas)
            out << QStringLiteral("%1 +%2 -%3 ~%4").arg(n).arg(altas).arg(bajas).arg(cambiadas);
    }
    return out;
}

}  // namespace qv::test
