#pragma once

// A cash-basis year of 2025 written as plain bound rows: customer invoices
// collected through deposit slips and supplier invoices paid by cheque, at
// 16, 8 and 0 %, exempt and with withheld IVA, two of them on the next
// month's bank statement and one cheque post-dated into March.
#include "platform/db/StoredProc.h"
#include "tests/accounting/reportes/ReportesFixture.h"

#include <QMap>

namespace qv::test {

class IVAFlujoDb : public LibroMayor {
protected:
    static qint64 r(double pesos) { return qint64(pesos * 10000 + (pesos >= 0 ? 0.5 : -0.5)); }

    void proveedorIVA(int id, const char *nombre, const char *rfc, const char *pais = "México", int idRfc = 0) {
        exec(QStringLiteral("INSERT INTO proveedores (idproveedor, idempresa, idsucursal, numproveedor, idmoneda, "
                            "nomproveedor, rfc, pais, idrfc, tipoproveedor) VALUES (:id, 1, 1, :id, 1, :nom, :rfc, "
                            ":pais, :idrfc, 'Servicios')"),
             {{"id", id},
              {"nom", QString::fromUtf8(nombre)},
              {"rfc", QString::fromUtf8(rfc)},
              {"pais", QString::fromUtf8(pais)},
              {"idrfc", idRfc}});
    }
    struct LineaIVA {
        double subtotal;
        int porcentaje;  // -1 exempt
        double retIva = 0;
    };
    // An invoice with its lines; IVA at the line's rate; gives its id.
    int facturaIVA(const char *tipo, int idProveedor, const QDate &fecha, std::initializer_list<LineaIVA> lineas) {
        double subtotal = 0, iva = 0, retIva = 0;
        for (const LineaIVA &l : lineas) {
            subtotal += l.subtotal;
            iva += l.porcentaje > 0 ? l.subtotal * l.porcentaje / 100.0 : 0;
            retIva += l.retIva;
        }
        const double total = subtotal + iva - retIva;
        exec(QStringLiteral("INSERT INTO facturas (idempresa, idsucursal, idproveedor, tipofactura, numfactura, "
                            "fechafactura, subtotal, iva, retiva, totalpagar, saldoapagar, idmoneda, tipocambio) "
                            "VALUES (1, 1, :p, :t, :n, :f, :s, :i, :ri, :tot, 0, 1, 10000000000)"),
             {{"p", idProveedor},
              {"t", QString::fromLatin1(tipo)},
              {"n", ++numFactura_},
              {"f", QDateTime(fecha, QTime(10, 0))},
              {"s", QVariant::fromValue(r(subtotal))},
              {"i", QVariant::fromValue(r(iva))},
              {"ri", QVariant::fromValue(r(retIva))},
              {"tot", QVariant::fromValue(r(total))}});
        const int id = int(uno(QStringLiteral("SELECT MAX(idfactura) FROM facturas"), {}));
        for (const LineaIVA &l : lineas) {
            const double i = l.porcentaje > 0 ? l.subtotal * l.porcentaje / 100.0 : 0;
            exec(QStringLiteral("INSERT INTO \"facturas detalles\" (idfactura, subtotal, porcentajeiva, iva, retiva, "
                                "totalpagar, esexenta) VALUES (:f, :s, :p, :i, :ri, :t, :e)"),
                 {{"f", id},
                  {"s", QVariant::fromValue(r(l.subtotal))},
                  {"p", QVariant::fromValue(qint64(std::max(l.porcentaje, 0)) * 10000)},
                  {"i", QVariant::fromValue(r(i))},
                  {"ri", QVariant::fromValue(r(l.retIva))},
                  {"t", QVariant::fromValue(r(l.subtotal + i - l.retIva))},
                  {"e", l.porcentaje < 0 ? 1 : 0}});
        }
        return id;
    }
    // A payment of an invoice: by a deposit slip (collections) or a cheque
    // (payments), with the bank-statement line that shows it.
    void cobro(int idFactura, double importe, const QDate &registro, const QDate &edoCta) {
        const int ficha = ++numFicha_;
        registroPago(idFactura, importe, registro, 0, ficha);
        lineaEdoCta(edoCta, 0, ficha);
    }
    void pago(int idFactura, double importe, const QDate &fechaCheque, const QDate &edoCta,
              const QDate &posfechado = {}) {
        exec(QStringLiteral("INSERT INTO cheques (idempresa, idsucursal, idbancocuenta, tipocheque, numcheque, "
                            "ejercicio, mes, fecha, totalcheque, posfechado, fechapos) VALUES (1, 1, 1, 'Cheque', :n, "
                            ":y, :m, :f, :t, :pos, :fp)"),
             {{"n", ++numCheque_},
              {"y", fechaCheque.year()},
              {"m", fechaCheque.month()},
              {"f", QDateTime(fechaCheque, QTime(9, 0))},
              {"t", QVariant::fromValue(r(importe))},
              {"pos", posfechado.isValid() ? 1 : 0},
              {"fp", posfechado.isValid() ? QVariant(QDateTime(posfechado, QTime(9, 0))) : QVariant()}});
        const int idCheque = int(uno(QStringLiteral("SELECT MAX(idcheque) FROM cheques"), {}));
        registroPago(idFactura, importe, fechaCheque, idCheque, 0);
        lineaEdoCta(edoCta, idCheque, 0);
    }
    void registroPago(int idFactura, double importe, const QDate &fecha, int idCheque, int idFicha) {
        exec(QStringLiteral("INSERT INTO \"facturas registro\" (idfactura, fecharegistro, tiporegistro, formapago, "
                            "cantidadpagada, estadoregistropago, idcheque, idfichadeposito) VALUES (:f, :d, 'Abono', "
                            ":fp, :c, 'Activo', :ch, :fi)"),
             {{"f", idFactura},
              {"d", QDateTime(fecha, QTime(11, 0))},
              {"fp", idCheque ? QStringLiteral("Cheque") : QStringLiteral("Deposito")},
              {"c", QVariant::fromValue(r(importe))},
              {"ch", idCheque},
              {"fi", idFicha}});
    }
    void lineaEdoCta(const QDate &fecha, int idCheque, int idFicha) {
        exec(QStringLiteral("INSERT INTO \"estados cuenta detalles\" (idestadocuenta, fecha, idcheque, idficha) "
                            "VALUES (1, :f, :ch, :fi)"),
             {{"f", QDateTime(fecha, QTime(8, 0))}, {"ch", idCheque}, {"fi", idFicha}});
    }

    // The year of the tests.
    void anioIVA() {
        proveedorIVA(901, "Despacho Contable Norte", "DCN010101AB1", "México", 0);
        proveedorIVA(902, "Papelería Frontera", "PFR020202CD2", "México", 0);
        proveedorIVA(903, "Cloud Services Inc", "", "Estados Unidos", 0);
        // Collected in January, on February's statement.
        const int c1 = facturaIVA("Cliente", 0, QDate(2025, 1, 8), {{10000, 16}, {5000, 0}, {2000, -1}});
        cobro(c1, 18600, QDate(2025, 1, 20), QDate(2025, 2, 3));
        // Collected in February with IVA withheld by the customer.
        const int c2 = facturaIVA("Cliente", 0, QDate(2025, 2, 1), {{3000, 16, 320}});
        cobro(c2, 3160, QDate(2025, 2, 10), QDate(2025, 2, 12));
        // Fees paid in January with IVA withheld, cleared in February.
        const int p1 = facturaIVA("Proveedor", 901, QDate(2025, 1, 10), {{5000, 16, 500}});
        pago(p1, 5300, QDate(2025, 1, 25), QDate(2025, 2, 2));
        // Half of a border purchase, by a cheque of February post-dated to March.
        const int p2 = facturaIVA("Proveedor", 902, QDate(2025, 2, 1), {{1000, 8}, {2000, 0}});
        pago(p2, 1540, QDate(2025, 2, 5), QDate(2025, 3, 2), QDate(2025, 3, 1));
        // A foreign service paid and cleared in March.
        const int p3 = facturaIVA("Proveedor", 903, QDate(2025, 3, 3), {{4000, 16}});
        pago(p3, 4640, QDate(2025, 3, 5), QDate(2025, 3, 6));
    }

    int numFactura_ = 7000, numFicha_ = 0, numCheque_ = 5000;
};

}  // namespace qv::test
