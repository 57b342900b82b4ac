#pragma once

// A cash-basis year of 2025 written through the write wrappers: customer
// invoices collected through deposit slips and supplier invoices paid by
// cheque, at 16, 8 and 0 %, exempt and with withheld IVA, two of them on the
// next month's bank statement and one cheque post-dated into March.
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
    static Currency pesos(double v) { return Currency::fromRaw(r(v)); }
    // An invoice with its lines through the invoice wrappers; IVA at the
    // line's rate, the lines on the ledger account `cuentaLineas` (a customer's
    // on "401.1", a supplier's on "601.1" when not given); gives its id.
    int facturaIVA(const char *tipo, int idProveedor, const QDate &fecha, std::initializer_list<LineaIVA> lineas,
                   const char *cuentaLineas = nullptr) {
        const bool cliente = QByteArray(tipo) == "Cliente";
        const int idCuenta = cuenta(QString::fromLatin1(cuentaLineas ? cuentaLineas : cliente ? "401.1" : "601.1"));
        double subtotal = 0, iva = 0, retIva = 0;
        for (const LineaIVA &l : lineas) {
            subtotal += l.subtotal;
            iva += l.porcentaje > 0 ? l.subtotal * l.porcentaje / 100.0 : 0;
            retIva += l.retIva;
        }
        Tfunc::FacturaMaestro m;
        m.idEmpresa = m.idSucursal = 1;
        m.idProveedor = idProveedor;
        m.tipoFactura = QString::fromLatin1(tipo);
        m.tipoPago = QStringLiteral("Crédito");
        m.numFactura = ++numFactura_;
        m.idMoneda = 1;
        m.fechaFactura = QDateTime(fecha, QTime(10, 0));
        m.importe = m.subtotal = m.subtotalAntRet = pesos(subtotal);
        m.iva = pesos(iva);
        m.retIVA = pesos(retIva);
        m.tieneRetenciones = retIva > 0;
        m.totalPagar = pesos(subtotal + iva - retIva);
        const int id = f().AltaFacturaMaestro(m);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        for (const LineaIVA &l : lineas) {
            const double i = l.porcentaje > 0 ? l.subtotal * l.porcentaje / 100.0 : 0;
            Tfunc::FacturaDetalle d;
            d.idFactura = id;
            d.descripcion = QStringLiteral("Concepto");
            d.cantidad = Currency(1);
            d.importe = d.subtotal = d.subtotalAntRet = pesos(l.subtotal);
            d.porcentajeIVA = Currency(std::max(l.porcentaje, 0));
            d.iva = pesos(i);
            d.retIVA = pesos(l.retIva);
            d.tieneRetenciones = l.retIva > 0;
            d.totalPagar = pesos(l.subtotal + i - l.retIva);
            d.esExenta = l.porcentaje < 0;
            d.fechaRegistro = m.fechaFactura;
            d.idCuentaContable = idCuenta;
            EXPECT_GT(f().AltaFacturaDetalle(d), 0) << f().MensajeError.toStdString();
        }
        return id;
    }
    // The bank account every collection and payment goes through.
    int banco() { return cuenta(QStringLiteral("102.1")); }
    // A collection of an invoice: a deposit slip of its month's deposit and
    // the register row it pays, shown on the bank statement of `edoCta`.
    void cobro(int idFactura, double importe, const QDate &registro, const QDate &edoCta) {
        const int ficha = fichaDeposito(importe, registro);
        ASSERT_GT(ficha, 0);
        registroPago(idFactura, importe, registro, 0, ficha);
        lineaEdoCta(edoCta, "DEP.", 0, ficha, importe);
    }
    // A deposit slip of `importe` on `fecha`, in a deposit of its own of the
    // month; gives the slip's id.
    int fichaDeposito(double importe, const QDate &fecha) {
        const int deposito = f().AltaDepositos(++numDeposito_, 1, 1, banco(), fecha.year(), fecha.month());
        EXPECT_GT(deposito, 0) << f().MensajeError.toStdString();
        const int ficha = f().AltaFichas(deposito, 1, 1, deposito, QDateTime(fecha, QTime(11, 0)), pesos(importe),
                                         Rate(1), QStringLiteral("Prueba"), {}, {}, {});
        EXPECT_GT(ficha, 0) << f().MensajeError.toStdString();
        EXPECT_GT(f().AltaDepositosDetalles(deposito, ficha), 0) << f().MensajeError.toStdString();
        return ficha;
    }
    // A payment of a supplier invoice: a cheque (post-dated when
    // `posfechado` is given) with its line for the invoice and the register
    // row it pays, shown on the bank statement of `edoCta`.
    void pago(int idFactura, double importe, const QDate &fechaCheque, const QDate &edoCta,
              const QDate &posfechado = {}) {
        const int idCheque = chequeIVA(importe, fechaCheque, posfechado);
        ASSERT_GT(idCheque, 0);
        const int reg = registroPago(idFactura, importe, fechaCheque, idCheque, 0);
        Tfunc::ChequeDetalle d;
        d.idCheque = idCheque;
        d.idFactura = idFactura;
        d.idFacturaReg = reg;
        d.cantidadPagada = pesos(importe);
        ASSERT_GT(f().AltaChequesDetalles(d), 0) << f().MensajeError.toStdString();
        lineaEdoCta(edoCta, "CH", idCheque, 0, importe);
    }
    // A cheque of `importe` dated `fechaCheque` (post-dated when `posfechado`
    // is given); gives its id.
    int chequeIVA(double importe, const QDate &fechaCheque, const QDate &posfechado = {}) {
        Tfunc::Cheque c;
        c.idEmpresa = c.idSucursal = 1;
        c.idBancoCuenta = banco();
        c.tipoCheque = QStringLiteral("Cheque");
        c.numCheque = ++numCheque_;
        c.fecha = QDateTime(fechaCheque, QTime(9, 0));
        c.totalCheque = pesos(importe);
        c.beneficiario = QStringLiteral("PROVEEDOR");
        c.usuario = QStringLiteral("Prueba");
        if (posfechado.isValid()) {
            c.posFechado = true;
            c.fechaPos = QDateTime(posfechado, QTime(9, 0));
        }
        const int idCheque = f().AltaCheques(c);
        EXPECT_GT(idCheque, 0) << f().MensajeError.toStdString();
        return idCheque;
    }
    int registroPago(int idFactura, double importe, const QDate &fecha, int idCheque, int idFicha) {
        Tfunc::FacturaRegistro g;
        g.idFactura = idFactura;
        g.fechaRegistro = QDateTime(fecha, QTime(11, 0));
        g.estadoRegistro = QStringLiteral("Activo");
        g.formaPago = idCheque ? QStringLiteral("Cheque") : QStringLiteral("Deposito");
        g.cantidadPagada = pesos(importe);
        g.idCheque = idCheque;
        g.idFichaDeposito = idFicha;
        const int id = f().AltaFacturaRegistro(g);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    // A line of the month's statement of the bank account.
    void lineaEdoCta(const QDate &fecha, const char *tipo, int idCheque, int idFicha, double importe) {
        Tfunc::EstadoCuentaDetalle l;
        l.idEstadoCuenta = f().AltaEstadoCuenta(banco(), fecha.year(), fecha.month(), {}, {});
        ASSERT_GT(l.idEstadoCuenta, 0) << f().MensajeError.toStdString();
        l.fecha = QDateTime(fecha, QTime(8, 0));
        l.idTipoMovimiento =
            int(uno(QStringLiteral("SELECT idtipomovimiento FROM \"tipos movimiento\" WHERE tipomovimientofijo = :t"),
                    {{"t", QString::fromLatin1(tipo)}}));
        l.numero = QString::number(idCheque ? idCheque : idFicha);
        (idCheque ? l.cargo : l.abono) = pesos(importe);
        l.idCheque = idCheque;
        l.idFicha = idFicha;
        ASSERT_GT(f().AltaEstadoCuentaDetalles(l), 0) << f().MensajeError.toStdString();
    }

    // The year of the tests (2025 unless another is given; its suppliers
    // written with the first year).
    void anioIVA(int anio = 2025) {
        if (!conProveedoresIVA_) {
            proveedorIVA(901, "Despacho Contable Norte", "DCN010101AB1", "México", 0);
            proveedorIVA(902, "Papelería Frontera", "PFR020202CD2", "México", 0);
            proveedorIVA(903, "Cloud Services Inc", "", "Estados Unidos", 0);
            conProveedoresIVA_ = true;
        }
        // Collected in January, on February's statement.
        const int c1 = facturaIVA("Cliente", 0, QDate(anio, 1, 8), {{10000, 16}, {5000, 0}, {2000, -1}});
        cobro(c1, 18600, QDate(anio, 1, 20), QDate(anio, 2, 3));
        // Collected in February with IVA withheld by the customer.
        const int c2 = facturaIVA("Cliente", 0, QDate(anio, 2, 1), {{3000, 16, 320}});
        cobro(c2, 3160, QDate(anio, 2, 10), QDate(anio, 2, 12));
        // Fees paid in January with IVA withheld, cleared in February.
        const int p1 = facturaIVA("Proveedor", 901, QDate(anio, 1, 10), {{5000, 16, 500}});
        pago(p1, 5300, QDate(anio, 1, 25), QDate(anio, 2, 2));
        // Half of a border purchase, by a cheque of February post-dated to March.
        const int p2 = facturaIVA("Proveedor", 902, QDate(anio, 2, 1), {{1000, 8}, {2000, 0}}, "501.1");
        pago(p2, 1540, QDate(anio, 2, 5), QDate(anio, 3, 2), QDate(anio, 3, 1));
        // A foreign service paid and cleared in March.
        const int p3 = facturaIVA("Proveedor", 903, QDate(anio, 3, 3), {{4000, 16}}, "601.9");
        pago(p3, 4640, QDate(anio, 3, 5), QDate(anio, 3, 6));
    }

    // The year with a ledger that reaches March (the windows show its months).
    void anioIVAHastaMarzo(int anio = 2025) {
        anioIVA(anio);
        poliza(QDate(anio, 3, 15), {{"102.1", "Cargo", "1"}, {"301", "Abono", "1"}});
    }

    int numFactura_ = 7000, numDeposito_ = 0, numCheque_ = 5000;
    bool conProveedoresIVA_ = false;
};

}  // namespace qv::test
