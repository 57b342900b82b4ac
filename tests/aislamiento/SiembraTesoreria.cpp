#include "tests/aislamiento/SiembraTesoreria.h"

#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Currency.h"
#include "platform/money/Rate.h"
#include "tests/aislamiento/SiembraDocumentos.h"

#include <QDateTime>

#include <vector>

namespace qv::test {

namespace {

qv::Currency siembraTesoreriaImporte(const char *t) {
    return qv::Currency::fromString(QString::fromLatin1(t));
}

// A subaccount of company 1 under the major of that fixed name, with its
// name as its fixed name; nothing when it is there already.
void siembraTesoreriaSubcuenta(Siembra &s, const char *mayor, const char *nombre) {
    const int idMayor = func->IDCuentaPorNomFijo(QString::fromUtf8(mayor));
    if (idMayor <= 0) {
        s.fallas << QStringLiteral("no hay cuenta mayor %1").arg(QString::fromUtf8(mayor));
        return;
    }
    if (func->IDSubCuentaPorNomFijo(idMayor, QString::fromUtf8(nombre)) > 0) return;
    const int id =
        s.revisa(nombre, func->AltaSubCtas(idMayor, 0, QString::fromUtf8(nombre), false, false, false, false));
    if (id <= 0) return;
    db::Query q(func->Conexion(), QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :f "
                                                 "WHERE idcuentacontable = :c"));
    q.bind(QStringLiteral("f"), QString::fromUtf8(nombre)).bind(QStringLiteral("c"), id);
    q.exec();
}

// One voucher of the deposit dated that day, its lines of other income
// credited to `ingreso`, and its entry: the bank charged the total, the
// income credited each line, referred to the voucher.
void siembraTesoreriaFichaDe(Siembra &s, int idDeposito, int banco, int ingreso, int numFicha, int dia,
                             const std::vector<const char *> &lineas) {
    const QDateTime fecha(QDate(2026, 6, dia), QTime(10, 30));
    qv::Currency total;
    for (const char *l : lineas) total += siembraTesoreriaImporte(l);
    db::Transaction t(func->Conexion());
    const int idFicha = s.revisa("ficha", func->AltaFichas(idDeposito, 1, 1, numFicha, fecha, total, qv::Rate(1),
                                                           QStringLiteral("prueba"), {}, {}, {}));
    if (idFicha <= 0) return;
    if (s.revisa("ficha del depósito", func->AltaDepositosDetalles(idDeposito, idFicha)) <= 0) return;
    for (const char *l : lineas) {
        Tfunc::FichaDetalle d;
        d.idFicha = idFicha;
        d.idCuentaContable = ingreso;
        d.cantidadPagada = siembraTesoreriaImporte(l);
        d.formaPago = QStringLiteral("03");
        d.descripcion = QStringLiteral("Otros ingresos");
        if (s.revisa("línea de la ficha", func->AltaFichasDetalles(d)) <= 0) return;
    }
    const int movimiento = func->SiguienteNumMovimiento();
    const auto linea = [&](const char *tipo, int cuenta, qv::Currency monto) {
        Tfunc::MovimientoContable m;
        m.idEmpresa = 1;
        m.numMovimiento = movimiento;
        m.tipoMovimiento = QString::fromLatin1(tipo);
        m.idCuentaContable = cuenta;
        m.importe = monto;
        m.idDocumento = idFicha;
        m.documento = QStringLiteral("Ficha");
        m.idDocumentoRef = idFicha;
        m.documentoRef = QStringLiteral("Ficha");
        m.tipoPoliza = QStringLiteral("RC");
        m.numPoliza = 9;
        m.fecha = fecha;
        m.ejercicio = 2026;
        m.mes = 6;
        m.descripcion = QStringLiteral("Otros ingresos");
        return s.revisa("asiento de la ficha", func->AltaContabilidad(m)) > 0;
    };
    if (!linea("Cargo", banco, total)) return;
    for (const char *l : lineas)
        if (!linea("Abono", ingreso, siembraTesoreriaImporte(l))) return;
    t.commit();
}

}  // namespace

QStringList siembraTesoreria() {
    Siembra s(func->Conexion());
    const int banco =
        int(s.uno(QStringLiteral("SELECT idcuentacontable FROM \"bancos cuentas\" WHERE idempresa = 1 AND "
                                 "idsucursal = 1 AND numbanco = 1")));
    // The other income of the vouchers, a subaccount of company 1's own.
    siembraTesoreriaSubcuenta(s, "OTROS INGRESOS", "Intereses ganados");
    const int ingreso =
        func->IDSubCuentaPorNomFijoMayor(QStringLiteral("Intereses ganados"), QStringLiteral("OTROS INGRESOS"));
    if (banco <= 0 || ingreso <= 0) {
        s.fallas << QStringLiteral("sin banco (%1) o cuenta de otros ingresos (%2)").arg(banco).arg(ingreso);
        return s.fallas;
    }
    const int idDeposito = s.revisa("depósito", func->AltaDepositos(9, 1, 1, banco, 2026, 6));
    if (idDeposito > 0) {
        // Voucher 1 of 2,437.18; voucher 2 of 1,567.45 (1,250.00 + 317.45);
        // voucher 3 of 1,000.00, which the statement shows as 1,000.13.
        siembraTesoreriaFichaDe(s, idDeposito, banco, ingreso, 1, 3, {"2437.18"});
        siembraTesoreriaFichaDe(s, idDeposito, banco, ingreso, 2, 8, {"1250.00", "317.45"});
        siembraTesoreriaFichaDe(s, idDeposito, banco, ingreso, 3, 11, {"1000.00"});
    }
    // The social-security liquidation's employer IMSS, INFONAVIT and RCV and
    // updating subaccounts.
    siembraTesoreriaSubcuenta(s, "APORTACION DE IMSS E INFONAVIT", "IMSS patronal");
    siembraTesoreriaSubcuenta(s, "APORTACION DE IMSS E INFONAVIT", "Infonavit y RCV");
    siembraTesoreriaSubcuenta(s, "GASTOS ADMINISTRATIVOS", "Actualizaciones de impuestos");
    // The salesmen of company 1 branch 1 the demo lists without their
    // payable subaccount get one under "COMISIONES POR PAGAR", as the
    // salesman's save opens it, for the collections' commissions.
    const int comisiones = func->IDCuentaPorNomFijo(QStringLiteral("COMISIONES POR PAGAR"));
    std::vector<std::pair<int, QString>> vendedores;
    {
        db::Query q(func->Conexion(), QStringLiteral("SELECT idvendedor, nomvendedor FROM vendedores WHERE idempresa = "
                                                     "1 AND idsucursal = 1 AND COALESCE(idcuentacontable, 0) <= 0 "
                                                     "ORDER BY idvendedor"));
        for (q.open(); !q.eof(); q.next()) vendedores.emplace_back(q.value(0).toInt(), q.value(1).toString().trimmed());
    }
    for (const auto &[id, nombre] : vendedores) {
        if (comisiones <= 0) {
            s.fallas << QStringLiteral("no hay cuenta COMISIONES POR PAGAR");
            break;
        }
        const int cuenta =
            s.revisa("subcuenta del vendedor", func->AltaSubCtas(comisiones, 0, nombre, false, false, false, false));
        if (cuenta <= 0) continue;
        db::Query u(func->Conexion(),
                    QStringLiteral("UPDATE vendedores SET idcuentacontable = :c WHERE idvendedor = :v"));
        u.bind(QStringLiteral("c"), cuenta).bind(QStringLiteral("v"), id);
        u.exec();
    }
    // The commission's expense, IVA and retention subaccounts, by the fixed
    // names the commission posts to, when company 1's chart has none.
    for (const auto &[mayor, nombre] :
         {std::pair{"GASTOS ADMINISTRATIVOS", "COMISIONES SOBRE VENTAS"},
          std::pair{"IVA POR RECUPERAR", "IVA ACREDITABLE"}, std::pair{"IMPUESTOS POR PAGAR", "RETENCION DE IVA"},
          std::pair{"IMPUESTOS POR PAGAR", "RETENCION DE ISR"}})
        if (s.uno(QStringLiteral("SELECT COUNT(*) FROM \"catalogo cuentas contables\" WHERE idempresa = 1 AND "
                                 "upper(nomcuentafijo) = '%1'")
                      .arg(QLatin1String(nombre))) == 0)
            siembraTesoreriaSubcuenta(s, mayor, nombre);
    // A second document of 348.00 of 22 June 2026 on driver 1's advances
    // subaccount, for petty cash to apply to the sundry debtor.
    if (const int anticipos = int(s.uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"catalogo cuentas "
                                                       "contables\" WHERE idempresa = 1 AND nomcuentacontable = "
                                                       "'Anticipos Juan'")));
        anticipos > 0)
        s.revisa("documento del deudor",
                 func->AltaDeudoresDiversos(1, 1, anticipos, 0, QString(), 2, 2026, 6, QDate(2026, 6, 22).startOfDay(),
                                            siembraTesoreriaImporte("348"), 0, 0, QString(), QStringLiteral("Chofer")));
    else
        s.fallas << QStringLiteral("no hay subcuenta Anticipos Juan");
    // The travel agency's purchases account its folios post to.
    if (func->IDCuentaPorNomFijo(QStringLiteral("COMPRAS BOLETOS")) <= 0) {
        db::Query q(
            func->Conexion(),
            QStringLiteral("INSERT INTO \"catalogo cuentas contables\" (idempresa, idsucursal, nivelcuenta, "
                           "numnivel, posicion, numcuentacontable, nomcuentacontable, nomcuentafijo, naturaleza, "
                           "tipocuenta, idantecesor, idctamayor, idctatitulo, esctamayor, esctatitulo, usuario) "
                           "VALUES (1, 1, 1, 90, 590, '590', 'COMPRAS BOLETOS', 'COMPRAS BOLETOS', 'Deudora', "
                           "'Resultados', 0, 0, 0, 1, 0, 'ADMIN')"));
        q.exec();
    }
    return s.fallas;
}

int siembraTesoreriaFicha(int numFicha) {
    db::Query q(func->Conexion(),
                QStringLiteral("SELECT f.idficha FROM \"fichas deposito\" f JOIN depositos p ON p.iddeposito = "
                               "f.iddeposito WHERE p.idempresa = 1 AND "
                               "p.idsucursal = 1 AND p.numdeposito = 9 AND p.ejercicio = 2026 AND p.mes = 6 AND "
                               "f.numficha = :n"));
    q.bind(QStringLiteral("n"), numFicha);
    q.open();
    return q.eof() ? 0 : q.value(0).toInt();
}

}  // namespace qv::test
