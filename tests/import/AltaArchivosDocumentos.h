/*
 * Builds workbook rows for the document imports, runs them through the import window and reads
 * back what reached the books. The row builders place cells by position, importa loads them under
 * the headings of the chosen type and saves, and the queries then look the result up by invoice
 * id. The fixtures share one window, w, and the global qry, which is valid only between SetUp and
 * TearDown. Amounts are stored in ten-thousandths, so 11600000 is 1,160.00 and the readings that
 * divide by 100 give cents, 116000.
 */
#pragma once

#include <tuple>

// The document imports on the demo firm: the purchase layout's rows, the
// window opened for a type with its workbook sent and saved, and the
// readings of invoices and movements the tests compare.
#include "tests/import/AltaArchivosSoporte.h"

#include "data/Tqry.h"
#include "import/TiposArchivo.h"

#include <tuple>

namespace qv::test {

// A row of the general purchase layout.
inline QStringList compra(const char *clave, const char *proveedor, const char *fecha, const char *subtotal,
                          const char *iva, const char *total, const char *moneda = "", const char *tipoCambio = "",
                          const char *estatus = "", const char *uuid = "") {
    // The cells do not follow the order of the arguments: uuid, the last argument, is cell 9,
    // moneda and tipoCambio are 10 and 11, and estatus is 15. The row has 17 cells, and the empty
    // ones keep the later cells in their columns. The supplier's name is the same in each row, so
    // only the number in cell 2 tells suppliers apart.
    return {QStringLiteral("COMPRA"),
            QString::fromUtf8(clave),
            QString::fromUtf8(proveedor),
            QStringLiteral("PROVEEDOR"),
            QString::fromUtf8(fecha),
            QString::fromUtf8(subtotal),
            QString::fromUtf8(iva),
            QString::fromUtf8(total),
            QString(),
            QString::fromUtf8(uuid),
            QString::fromUtf8(moneda),
            QString::fromUtf8(tipoCambio),
            QString(),
            QString(),
            QString(),
            QString::fromUtf8(estatus),
            QString()};
}

// A row of the general sales layout: 24 columns by position.
inline QStringList filaVenta(const char *serie, const char *clave, const char *cliente, const char *rfc, const char *fecha,
                      const char *subtotal, const char *iva, const char *total, const char *uuid = "",
                      const char *moneda = "", const char *tipoCambio = "", const char *estatus = "") {
    // Here too the order differs from the arguments: estatus, given last, is cell 5, uuid is 12,
    // and moneda and tipoCambio close the row at 22 and 23.
    QStringList f{QString::fromUtf8(serie),
                  QString::fromUtf8(clave),
                  QString::fromUtf8(cliente),
                  QStringLiteral("CLIENTE"),
                  QString::fromUtf8(rfc),
                  QString::fromUtf8(estatus),
                  QString::fromUtf8(fecha),
                  QString(),
                  QString::fromUtf8(subtotal),
                  QString::fromUtf8(iva),
                  QString::fromUtf8(total),
                  QString(),
                  QString::fromUtf8(uuid),
                  QStringLiteral("PUE"),
                  QStringLiteral("Contado"),
                  QStringLiteral("03"),
                  QStringLiteral("1"),
                  QStringLiteral("Colegiaturas"),
                  QStringLiteral("Colegiatura de junio"),
                  QString(),
                  QStringLiteral("REF-1"),
                  QString(),
                  QString::fromUtf8(moneda),
                  QString::fromUtf8(tipoCambio)};
    return f;
}

class AltaArchivosDocumentos : public AltaArchivos {
protected:
    void SetUp() override {
        AltaArchivos::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the database is touched.
        if (IsSkipped()) return;
        qv::test::vaciaContabilidadDemo(business());
        qry_ = std::make_unique<Tqry>();
        qry = qry_.get();
    }
    void TearDown() override {
        // The window goes first, while qry still points to a live object; then the global is
        // cleared, and only then is the object freed. After a skipped SetUp qry_ is empty and the
        // reset does nothing.
        if (w) delete w.data();
        qry = nullptr;
        qry_.reset();
        AltaArchivos::TearDown();
    }
    // A fresh window, the type chosen, its workbook sent to the grid and
    // "Guardar" clicked.
    void importa(const QList<QStringList> &filas, bool americana = false,
                 const QString &tipo = QStringLiteral("Compras")) {
        abreCon(tipo, filas, americana);
        // The save is a step of its own so that a test can open the window with abreCon as
        // preparation and have writes refused during guarda alone.
        guarda();
    }
    void abreCon(const QString &tipo, const QList<QStringList> &filas, bool americana = false) {
        // A second import in the same test starts without the earlier window and its error grid,
        // and with the dialog record cleared.
        if (w) delete w.data();
        dlg->clear();
        abre();
        eligeTipo(tipo);
        w->ui->chkFechaAmericana->setChecked(americana);
        // The headings come from the template of the same tipo that was chosen in the window, so
        // both must be given the same name.
        carga(libro(QStringLiteral("libro.xlsx"), qv::importacion::Plantilla(tipo, false), filas));
    }
    int factura(const char *serie, qint64 numero) {
        // Gives 0 when no such supplier invoice exists, which the tests read as "not written".
        // With several it gives the highest id, so a repeated invoice shows in escritos and not
        // here.
        return int(uno(QStringLiteral("SELECT COALESCE(MAX(idfactura), 0) FROM facturas WHERE tipofactura = "
                                      "'Proveedor' AND serie = :s AND numfactura = :n"),
                       {{"s", QString::fromLatin1(serie)}, {"n", numero}}));
    }
    // The invoice's movements as "type:cents" in their order, and whether
    // they all share one movement number.
    QString movimientos(int idFactura) {
        // An invoice without movements gives an empty text, as the cancelled purchase does.
        return filas(
            QStringLiteral("SELECT tipomovimiento AS t, importe / 100 AS c FROM contabilidad WHERE documento = "
                           "'Fac' AND iddocumento = %1 ORDER BY idcontabilidad")
                .arg(idFactura));
    }
    qint64 numerosDeMovimiento(int idFactura) {
        // 1 means one shared number; an invoice without movements gives 0.
        return uno(QStringLiteral("SELECT COUNT(DISTINCT nummovimiento) FROM contabilidad WHERE documento = 'Fac' AND "
                                  "iddocumento = :id"),
                   {{"id", idFactura}});
    }
    qint64 descuadre(int idFactura) {
        // Cargos less abonos, 0 when balanced: for the dollar purchase, in cents, 175000 + 28000 -
        // 11600 - 191400 = 0. An invoice without movements gives 0 as well, so a test must also
        // check that there are some.
        return uno(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN tipomovimiento = 'Cargo' THEN importe ELSE -importe "
                                  "END), 0) FROM contabilidad WHERE documento = 'Fac' AND iddocumento = :id"),
                   {{"id", idFactura}});
    }
    // A customer invoice "D<numero>" of 1,160.00 with 160.00 of IVA posted
    // on "IVA POR COBRAR" 16, not electronic unless told; a cancelled one
    // names no customer.
    int facturaCliente(int numero, bool cancelada = false, bool electronica = false) {
        const int idCliente =
            int(uno(QStringLiteral("SELECT idcliente FROM clientes WHERE idempresa = 1 AND numcliente = 2")));
        const int iva16 =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '208.1'")));
        // The cancelled invoice keeps idcliente and its pending state; only numcliente 0 and the
        // name "CANCELADA" mark it.
        exec(QStringLiteral(
                 "INSERT INTO facturas (idempresa, idsucursal, idcliente, numcliente, nomcliente, rfccliente, "
                 "tipofactura, tipocomprobante, serie, numfactura, numfaccomp, eselectronica, idmoneda, fechafactura, "
                 "subtotal, totalpagar, iva, cantidadpagada, saldoapagar, tipocambio, estadofactura, estadoregistro) "
                 "VALUES (1, "
                 "1, "
                 ":c, :nc, :nom, 'MCI7306249Y1', 'Cliente', 'ingreso', 'D', :n, :f, :el, (SELECT idmoneda FROM monedas "
                 "WHERE tipomoneda = 'Pesos'), '2024-05-02 09:00:00', 10000000, 11600000, 1600000, 0, 11600000, 10000, "
                 "'Activo', "
                 "'Pendiente de pago')"),
             {{"c", idCliente},
              {"nc", cancelada ? 0 : 2},
              {"nom", cancelada ? QStringLiteral("CANCELADA") : QStringLiteral("MUNICIPIO DE CUAUTITLAN IZCALLI")},
              {"n", numero},
              {"f", QStringLiteral("D%1").arg(numero)},
              {"el", electronica ? 1 : 0}});
        // The id is looked up by series and number alone, so each call within a test needs a
        // numero of its own.
        const int id = int(uno(QStringLiteral("SELECT idfactura FROM facturas WHERE serie = 'D' AND numfactura = :n"),
                               {{"n", numero}}));
        // Its whole entry: the customer charged 1,160.00, sales 1,000.00 and
        // the IVA 160.00 credited.
        const int ventas =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM \"catalogo cuentas contables\" WHERE "
                                   "idempresa = 1 AND numcuentacontable = '401.1'")));
        const int deudor =
            int(uno(QStringLiteral("SELECT idcuentacontable FROM clientes WHERE idcliente = :c"), {{"c", idCliente}}));
        // The number 900000 + n ties the three movements together and keeps invoices apart: D101
        // posts under 900101. The cargo of 11600000 equals the abonos of 10000000 and 1600000.
        for (const auto &[tipo, cuenta, importe] :
             {std::tuple{"Cargo", deudor, 11600000}, std::tuple{"Abono", ventas, 10000000},
              std::tuple{"Abono", iva16, 1600000}})
            exec(QStringLiteral("INSERT INTO contabilidad (idempresa, nummovimiento, tipomovimiento, idcuentacontable, "
                                "importe, iddocumento, documento, fecha, ejercicio, mes) VALUES (1, 900000 + :n, :t, "
                                ":c, :i, :f, 'Fac', '2024-05-02 09:00:00', 2024, 5)"),
                 {{"n", numero}, {"t", QString::fromLatin1(tipo)}, {"c", cuenta}, {"i", importe}, {"f", id}});
        return id;
    }
    // The name of the demo's peso bank account, as a workbook names it.
    QString bancoPesos() {
        // The order by id makes the choice the same in each run when more than one account
        // matches.
        return texto(QStringLiteral(
            "SELECT c.nomcuentacontable FROM \"bancos cuentas\" b JOIN \"catalogo cuentas contables\" c ON "
            "c.idcuentacontable = b.idcuentacontable WHERE b.idempresa = 1 AND b.numbanco <> 9 ORDER BY "
            "b.idbancocuenta"));
    }
    std::unique_ptr<Tqry> qry_;
    qint64 escritos() {
        // Adds up row counts, so an equal value before and after shows that no rows were added on
        // balance; a changed row does not alter it.
        return uno(QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM facturas) + (SELECT COUNT(*) FROM contabilidad) + (SELECT COUNT(*) FROM "
            "\"facturas detalles\") + (SELECT COUNT(*) FROM polizas)"));
    }
};

// The document imports that name the demo's peso bank account.
class AltaArchivosBanco : public AltaArchivosDocumentos {
protected:
    void SetUp() override {
        AltaArchivosDocumentos::SetUp();
        if (IsSkipped()) return;
        banco = bancoPesos();
        // A failed ASSERT in SetUp keeps the test body from running with an empty bank name.
        ASSERT_FALSE(banco.isEmpty());
    }
    QString banco;
};

}  // namespace qv::test
