// Lookups of tax payments, the IVA applied in a month, journal entries and
// their types, and the DIOT operation type of a supplier RFC.
//
// Tax payments and IVA calculations belong to one company and branch; every
// lookup on them reads the current ones only.
#include "data/Tfunc.h"

#include "data/CargoImpuesto.h"
#include "data/CatalogosFirma.h"
#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/StoredProc.h"

#include <optional>
#include <vector>

// Finds the payment with the highest idimpuesto for one year, month and tax type, so the last one
// by id wins even if another row has a later fechapago. The return value is 1 with or without a
// payment; a caller tells the two cases apart by idImpuesto, which stays 0 when nothing matches.
int Tfunc::BuscaUltimoPagoImpuesto(int ejercicio, int mes, const QString &tipoImpuesto, int &idImpuesto,
                                   QString &tipoDeclaracion, QDate &fechaOp, QString &numOperacion, QDate &fechaPago,
                                   QString &lineaCaptura) {
    // The outputs are reset before the query, so a caller that reuses its variables for several
    // taxes does not keep the data of the previous one.
    idImpuesto = 0;
    tipoDeclaracion.clear();
    numOperacion.clear();
    lineaCaptura.clear();
    // Both dates start from the database layer's empty date, which is what the caller gets when
    // the month has no payment.
    fechaOp = fechaPago = qv::db::emptyDate();
    const TdbmAdministrativo &s = sesionBusqueda();
    LecturaBusqueda l(consulta(R"(SELECT idimpuesto, tipodeclaracion, fechaop, numoperacion, fechapago, lineacaptura
FROM vista_impuestos_datos_principales
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND ejercicio = :ejercicio AND mes = :mes
  AND tipoimpuesto = :tipo
ORDER BY idimpuesto DESC LIMIT 1)"));
    l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("ejercicio", ejercicio);
    l.bind("mes", mes).bind("tipo", tipoImpuesto);
    if (l.abre("idimpuesto")) {
        idImpuesto = l.entero("idimpuesto");
        tipoDeclaracion = l.texto("tipodeclaracion");
        fechaOp = l.fecha("fechaop");
        numOperacion = l.texto("numoperacion");
        fechaPago = l.fecha("fechapago");
        lineaCaptura = l.texto("lineacaptura");
    }
    return 1;
}

// Gives zero when the month has no payment of this tax, because the loop is then not entered and
// the sum keeps its start value.
qv::Currency Tfunc::CargoImpuestoMes(int ejercicio, int mes, const QString &tipoImpuesto) {
    // Each payment charges its tax in the share its contributions bear to the
    // amount paid; the products are taken exactly and the month's sum is
    // rounded to cents.
    const TdbmAdministrativo &s = sesionBusqueda();
    LecturaBusqueda l(consulta(R"(SELECT totalimpuesto, totalcontribuciones, cantidadpagada
FROM vista_impuestos_datos_principales
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND tipoimpuesto = :tipo AND ejercicio = :ejercicio
  AND mes = :mes)"));
    l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("tipo", tipoImpuesto);
    l.bind("ejercicio", ejercicio).bind("mes", mes);
    // The sum stays in raw integer units and is rounded once, at the return. Two charges of 0.004
    // add up to 0.008 and give 0.01; rounded one by one they would give 0.00.
    qint64 suma = 0;
    for (l.abreFilas(); !l->eof(); l->next())
        suma += qv::data::cargoDePago(l.importe("totalimpuesto").raw(), l.importe("totalcontribuciones").raw(),
                                      l.importe("cantidadpagada").raw());
    return qv::Currency::fromRaw(suma).rounded(2);
}

// Runs the calculation for a whole year, then reads a single amount from the view: the first
// detail of the month's lowest idcalculoiva. The month is not passed to the procedure; it only
// selects the row read afterwards. The last argument has no name and plays no part.
qv::Currency Tfunc::GenerarCalculoAplicacionIVA(int ejercicio, int mes, bool esEdoCta, const QString &) {
    const TdbmAdministrativo &s = sesionBusqueda();
    {
        // The block destroys the procedure object before the view is read. The read has to stay
        // after execute(), or it would show the figures from before this run.
        qv::db::StoredProc sp(Conexion(), QStringLiteral("stpGenerarCalculoAplicacionIVA;1"));
        sp.setParam(QStringLiteral("pIDEmpresa"), s.IDEmpresa);
        sp.setParam(QStringLiteral("pIDSucursal"), s.IDSucursal);
        sp.setParam(QStringLiteral("pEjercicio"), ejercicio);
        sp.setParam(QStringLiteral("pEsEdoCta"), esEdoCta);
        sp.setParam(QStringLiteral("pDecimales"), 2);
        sp.setParam(QStringLiteral("pUsuario"), s.NomUsuario);
        sp.execute();
    }
    LecturaBusqueda l(consulta(R"(SELECT idcalculoiva, cantidadaplicada FROM vista_reportes_iva_detalles
WHERE idempresa = :idempresa AND idsucursal = :idsucursal AND ejercicio = :ejercicio AND mes = :mes
  AND esedocta = :esedocta
ORDER BY ejercicio, mes, idcalculoiva, idcalculoivadetalle LIMIT 1)"));
    l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("ejercicio", ejercicio);
    // The procedure takes the flag as a bool, while the view's column is compared with 1 or 0.
    l.bind("mes", mes).bind("esedocta", esEdoCta ? 1 : 0);
    // A month without a detail row is not an error; the caller gets a default Currency.
    if (!l.abreFilas()) return {};
    // The result is in whole units, so 1234.40 comes back as 1234, even though the procedure is
    // given 2 as pDecimales.
    return l.importe("cantidadaplicada").rounded(0);
}

// Passing loan 0 drops the loan condition, so entries that belong to a loan are found as well as
// those that do not.
int Tfunc::IDPoliza(int ejercicio, int mes, int idTipoPoliza, int numPoliza) {
    return TfuncPrestamos(*this).IDPolizaPrestamo(ejercicio, mes, idTipoPoliza, numPoliza, 0);
}

// Company, branch, year, month and entry type are conditions in all four queries; number and loan
// are added only when given. When several entries match, the lowest idpoliza is returned, and 0
// means that none does.
int TfuncPrestamos::IDPolizaPrestamo(int ejercicio, int mes, int idTipoPoliza, int numPoliza, int idPrestamo) {
    // Loan 0 stands for "any entry" (IDPoliza); number 0 for any number.
    const char *sql = nullptr;
    // The order of the tests matters, since each later branch relies on the earlier ones having
    // failed. Loan 0 with number 0 takes this first text, loan 0 with number 15 the second, loan 7
    // with number 0 the third, and loan 7 with number 15 the last.
    if (idPrestamo == 0 && numPoliza <= 0)
        sql = R"(SELECT idpoliza FROM vista_polizas WHERE idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio = :ejercicio AND idtipopoliza = :idtipo AND mes = :mes ORDER BY idpoliza LIMIT 1)";
    else if (idPrestamo == 0)
        sql = R"(SELECT idpoliza FROM vista_polizas WHERE idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio = :ejercicio AND idtipopoliza = :idtipo AND mes = :mes AND numpoliza = :num
ORDER BY idpoliza LIMIT 1)";
    else if (numPoliza <= 0)
        sql = R"(SELECT idpoliza FROM vista_polizas WHERE idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio = :ejercicio AND idtipopoliza = :idtipo AND mes = :mes AND idprestamo = :idprestamo
ORDER BY idpoliza LIMIT 1)";
    else
        sql = R"(SELECT idpoliza FROM vista_polizas WHERE idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio = :ejercicio AND idtipopoliza = :idtipo AND mes = :mes AND idprestamo = :idprestamo
  AND numpoliza = :num
ORDER BY idpoliza LIMIT 1)";
    const TdbmAdministrativo &s = sesionBusqueda();
    LecturaBusqueda l(f_.consulta(sql));
    l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("ejercicio", ejercicio);
    l.bind("idtipo", idTipoPoliza).bind("mes", mes);
    // These two conditions must mirror the choice of text above, so that a value is bound exactly
    // when its placeholder is in the query. A negative number counts as no number, but a negative
    // loan is searched for as it is.
    if (numPoliza > 0) l.bind("num", numPoliza);
    if (idPrestamo != 0) l.bind("idprestamo", idPrestamo);
    return l.abre("idpoliza") ? l.entero("idpoliza") : 0;
}

// Entry types are looked up without company or branch; this and the next two lookups pass only the
// connection and the text, unchanged.
int Tfunc::IDTipoPolizaPorTipo(const QString &tipoPoliza) {
    return qv::data::catalogos::tipoPolizaPorTipo(Conexion(), tipoPoliza);
}

int Tfunc::IDTipoPolizaPorNombre(const QString &nomTipoPoliza) {
    return qv::data::catalogos::tipoPolizaPorNombre(Conexion(), nomTipoPoliza);
}

int Tfunc::IDTipoMovimientoPorFijo(const QString &tipoMovimientoFijo) {
    return qv::data::catalogos::tipoMovimientoPorFijo(Conexion(), tipoMovimientoFijo);
}

// Returns 0 for an unknown tax name and the lowest id if the name is repeated.
int Tfunc::IDTipoImpuestoPorNombre(const QString &tipoImpuesto) {
    LecturaBusqueda l(consulta(R"(SELECT idtipoimpuesto FROM vista_tipos_impuesto
WHERE tipoimpuesto = :tipo ORDER BY idtipoimpuesto LIMIT 1)"));
    l.bind("tipo", tipoImpuesto);
    return l.abre("idtipoimpuesto") ? l.entero("idtipoimpuesto") : 0;
}

// --- DIOT operation type ------------------------------------------------------

namespace {

// These names are compared whole, accents and capitals included, with what NomCuentaFijoPorID
// returns. Changing a letter here, or in the fixed name of an account, moves its operations to
// "85".
const QString honorariosFisicas = QStringLiteral("Honorarios externos personas físicas");
const QString honorariosMorales = QStringLiteral("Honorarios externos personas morales");
const QString gastosMedicos = QStringLiteral("Gastos médicos");
const QString arrendamiento = QStringLiteral("Arrendamiento de local");
const QString otras = QStringLiteral("85");

// What one source says of the RFC: nothing, a code, or "other operations",
// which ends the classification.
struct CodigoFuente {
    QString codigo;      // "03", "06" or empty
    bool otras = false;  // the routine ends with "85"
};

// Turns the fixed names of one source's accounts into a code. No account means the source has no
// say; one account decides by its name; two give "03" only as fees plus medical expenses; anything
// else ends in "other operations". A pair of fees for natural and legal persons is therefore
// "other operations".
CodigoFuente codigoDeCuentas(const QStringList &fijos) {
    CodigoFuente c;
    if (fijos.isEmpty()) return c;
    if (fijos.size() == 1) {
        const QString &f = fijos.first();
        if (f == honorariosFisicas || f == honorariosMorales || f == gastosMedicos)
            c.codigo = QStringLiteral("03");
        else if (f == arrendamiento)
            c.codigo = QStringLiteral("06");
        else
            c.otras = true;
        return c;
    }
    if (fijos.size() == 2) {
        const bool honorarios0 = fijos[0] == honorariosFisicas || fijos[0] == honorariosMorales;
        const bool honorarios1 = fijos[1] == honorariosFisicas || fijos[1] == honorariosMorales;
        // Both orders are tested because the accounts arrive sorted by id, not by name.
        if ((honorarios0 && fijos[1] == gastosMedicos) || (honorarios1 && fijos[0] == gastosMedicos))
            c.codigo = QStringLiteral("03");
        else
            c.otras = true;
        return c;
    }
    // Three or more accounts are "other operations" whatever their names.
    c.otras = true;
    return c;
}

}  // namespace

// Asks three sources in turn: supplier invoices, petty cash and expenses. It stops with "85" as
// soon as one is mixed or two disagree. Invoices "03" with expenses "06" give "85"; no invoices,
// with petty cash and expenses both "06", give "06". The first argument is unnamed and ignored.
QString Tfunc::TipoOperacionDIOT(int, int ejercicioInicial, int ejercicioFinal, int mesInicial, int mesFinal,
                                 int idRFC) {
    const TdbmAdministrativo &s = sesionBusqueda();
    // The distinct accounts of one source, by their fixed names.
    auto fijosDe = [&](const char *sql) {
        // The ids are collected first, so that the read is closed at the end of the block before
        // the names are looked up one by one.
        std::vector<int> cuentas;
        {
            LecturaBusqueda l(consulta(sql));
            l.bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal).bind("idrfc", idRFC);
            l.bind("ejini", ejercicioInicial).bind("ejfin", ejercicioFinal);
            l.bind("mesini", mesInicial).bind("mesfin", mesFinal);
            // The list has one entry per account, not per name: two accounts with the same fixed
            // name count as two in codigoDeCuentas.
            for (l.abreFilas(); !l->eof(); l->next()) cuentas.push_back(l.entero("idcuentacontable"));
        }
        QStringList fijos;
        for (int id : cuentas) fijos << NomCuentaFijoPorID(id);
        return fijos;
    };

    // Supplier invoices in pesos of the suppliers that carry the RFC (by
    // their RFC record or by the RFC text itself).
    const CodigoFuente facturas = codigoDeCuentas(fijosDe(R"(SELECT d.idcuentacontable, SUM(d.totalpagar) AS total
FROM vista_facturas_detalles d
WHERE d.tipofactura = 'Proveedor' AND d.idempresa = :idempresa AND d.idsucursal = :idsucursal
  AND d.idmoneda IN (SELECT idmoneda FROM vista_monedas WHERE tipomoneda = 'Pesos')
  AND year(d.fechafactura) BETWEEN :ejini AND :ejfin AND month(d.fechafactura) BETWEEN :mesini AND :mesfin
  AND d.idproveedor IN (SELECT p.idproveedor FROM proveedores p
                        WHERE p.idrfc = :idrfc
                           OR TRIM(p.rfc) IN (SELECT TRIM(r.rfc) FROM rfc r WHERE r.idrfc = :idrfc))
GROUP BY d.idcuentacontable ORDER BY d.idcuentacontable)"));
    if (facturas.otras) return otras;

    // Year and month are tested separately, so 2022 to 2023 with months 3 to 5 covers March to May
    // of both years. The condition idrfc > 0 keeps rows without an RFC record out if the caller
    // passes 0.
    const CodigoFuente caja = codigoDeCuentas(fijosDe(R"(SELECT idcuentacontable, SUM(total) AS total
FROM vista_caja_chica_detalles
WHERE idrfc = :idrfc AND idrfc > 0 AND idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio BETWEEN :ejini AND :ejfin AND mes BETWEEN :mesini AND :mesfin
GROUP BY idcuentacontable ORDER BY idcuentacontable)"));
    if (caja.otras) return otras;
    // Only two codes that are both present can disagree; a source without a code neither confirms
    // nor blocks the other.
    if (!caja.codigo.isEmpty() && !facturas.codigo.trimmed().isEmpty() && caja.codigo != facturas.codigo) return otras;

    const CodigoFuente gastos = codigoDeCuentas(fijosDe(R"(SELECT idcuentacontable, SUM(total) AS total
FROM vista_gastos_detalles
WHERE idrfc = :idrfc AND idrfc > 0 AND idempresa = :idempresa AND idsucursal = :idsucursal
  AND ejercicio BETWEEN :ejini AND :ejfin AND mes BETWEEN :mesini AND :mesfin
GROUP BY idcuentacontable ORDER BY idcuentacontable)"));
    if (gastos.otras) return otras;
    // Expenses are checked against both earlier sources, because either of them may be the one
    // that has no code.
    if (!gastos.codigo.isEmpty()) {
        if (!facturas.codigo.trimmed().isEmpty() && gastos.codigo != facturas.codigo) return otras;
        if (!caja.codigo.trimmed().isEmpty() && gastos.codigo != caja.codigo) return otras;
    }

    // Past the checks above, the codes that are present are equal, so the first one found stands
    // for all of them.
    for (const CodigoFuente *c : {&facturas, &caja, &gastos})
        if (!c->codigo.trimmed().isEmpty()) return c->codigo;
    // With no account in any source the answer is also "85".
    return otras;
}

// The kind must be written exactly "Proveedor" or "Cliente"; another spelling returns an empty
// text without a query. An id that is not found gives an empty text too.
QString Tfunc::TipoPersonaClienteProveedor(const QString &tipo, int id) {
    const char *sql = nullptr;
    // The id column differs between the two views, so its name travels with the query to abre().
    const char *clave = nullptr;
    if (tipo == QLatin1String("Proveedor")) {
        sql = "SELECT idproveedor, tipopersona FROM vista_proveedores_datos_completos WHERE idproveedor = :id";
        clave = "idproveedor";
    } else if (tipo == QLatin1String("Cliente")) {
        sql = "SELECT idcliente, tipopersona FROM vista_clientes_datos_completos WHERE idcliente = :id";
        clave = "idcliente";
    } else {
        return {};
    }
    LecturaBusqueda l(consulta(sql));
    l.bind("id", id);
    return l.abre(clave) ? l.texto("tipopersona") : QString();
}

// Reads the titles in id order and compares them here, ignoring case, so the first match by
// idtituloop wins. Spaces are not trimmed, and no match gives an empty text.
QString Tfunc::TituloOperacionPorNombre(const QString &nomTituloOp) {
    LecturaBusqueda l(consulta("SELECT nomtituloop, tituloop FROM vista_titulo_operacion ORDER BY idtituloop"));
    for (l.abreFilas(); !l->eof(); l->next())
        if (QString::compare(l.texto("nomtituloop"), nomTituloOp, Qt::CaseInsensitive) == 0) return l.texto("tituloop");
    return {};
}

// A repeated key resolves to the lowest idcatformapago; an unknown one gives an empty text.
QString Tfunc::DescFormaPagoPorClave(const QString &cveFormaPago) {
    LecturaBusqueda l(consulta(R"(SELECT idcatformapago, descripcion FROM vista_cat_formapago
WHERE cveformapago = :clave ORDER BY idcatformapago LIMIT 1)"));
    l.bind("clave", cveFormaPago);
    return l.abre("idcatformapago") ? l.texto("descripcion") : QString();
}

// Returns the ledger account tied to the bank account, not the id of the bank account itself. The
// lowest idbancocuenta decides between equal names, and 0 means not found.
int Tfunc::IDCuentaBancoPorNomCve(const QString &nomCuentaBancoCve) {
    const TdbmAdministrativo &s = sesionBusqueda();
    LecturaBusqueda l(consulta(R"(SELECT idcuentacontable FROM vista_bancos_cuentas
WHERE nomcuentabancocve = :nombre AND idempresa = :idempresa AND idsucursal = :idsucursal
ORDER BY idbancocuenta LIMIT 1)"));
    l.bind("nombre", nomCuentaBancoCve).bind("idempresa", s.IDEmpresa).bind("idsucursal", s.IDSucursal);
    return l.abre("idcuentacontable") ? l.entero("idcuentacontable") : 0;
}
