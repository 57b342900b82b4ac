/*
 * Applies a supplier's open advances to one invoice and posts the matching accounting entries.
 * Carga must return true first: it fills the fields for the invoice, exchange rate, IVA subaccount
 * and supplier accounts that the other methods read. Abiertos then lists the candidate advances,
 * and Aplica takes those rows back with an amount in each, calling Contabiliza once per applied
 * row inside a single transaction. Amounts entered and compared are in pesos, while a dollar
 * invoice keeps its balance, total and IVA in dollars until they are converted. Failures come back
 * as false with the reason in Mensaje.
 */
#include "purchases/AplicaAnticipos.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/money/Proporcion.h"
#include "platform/money/Reparto.h"

#include <algorithm>

using qv::Currency;

// The ids are stored before anything is checked, so a false return leaves the object partly
// loaded. Callers go on to Aplica only after true.
bool AplicaAnticipos::Carga(int idFactura, int idProveedor, const QString &tipoPersona) {
    Mensaje.clear();
    idFactura_ = idFactura;
    idProveedor_ = idProveedor;
    if (idFactura <= 0) {
        Mensaje = QStringLiteral("No hay ninguna factura seleccionada a la cual se le aplicarán los anticipos");
        return false;
    }
    auto &cnn = dbmAdministrativo->cnnAdministrativo;
    {
        qv::db::Query q(cnn, QStringLiteral("SELECT tipofactura, numfactura, idmoneda, saldoapagar, tipocambio, iva, "
                                            "totalpagar, fechafactura FROM facturas WHERE idfactura = :f"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        // An invoice that does not exist gives the same message as one of another type.
        if (q.eof() || q.field(QStringLiteral("tipofactura")).asString() != tipoPersona) {
            Mensaje = QStringLiteral("El tipo de factura que se aplicará debe ser igual al tipo de anticipo");
            return false;
        }
        numFactura_ = q.field(QStringLiteral("numfactura")).asInt64();
        tipoMoneda_ = func->TipoMonedaPorID(q.field(QStringLiteral("idmoneda")).asInteger());
        saldo_ = q.field(QStringLiteral("saldoapagar")).asCurrency();
        // The exchange rate is stored with ten decimals.
        tipoCambio_ = qv::Rate::fromRaw(q.field(QStringLiteral("tipocambio")).asInt64()).toCurrency();
        iva_ = q.field(QStringLiteral("iva")).asCurrency();
        total_ = q.field(QStringLiteral("totalpagar")).asCurrency();
        fechaFactura_ = q.field(QStringLiteral("fechafactura")).asDate();
    }
    {
        // The IVA subaccount the invoice was posted to.
        qv::db::Query q(cnn, QStringLiteral("SELECT nomcuentafijo FROM vista_contabilidad WHERE iddocumento = :f AND "
                                            "documento = 'Fac' AND nomctamayorfijo = 'IVA POR RECUPERAR' AND "
                                            "nomcuentafijo <> '0' ORDER BY idcontabilidad"));
        q.bind(QStringLiteral("f"), idFactura);
        q.open();
        // The earliest posting wins when there are several. An empty name is not an error here: it
        // makes Contabiliza leave out the IVA transfer.
        cuentaIVA_ = q.eof() ? QString() : q.field(QStringLiteral("nomcuentafijo")).asString();
    }
    if (idProveedor <= 0) {
        Mensaje = QStringLiteral("No está seleccionado el proveedor, verifique");
        return false;
    }
    qv::db::Query q(cnn, QStringLiteral("SELECT idcuentacontable, idcuentaanticipo, idcuentafluctuacion, "
                                        "tipoproveedor, rfc FROM proveedores WHERE idproveedor = :p"));
    q.bind(QStringLiteral("p"), idProveedor);
    q.open();
    idCuenta_ = q.field(QStringLiteral("idcuentacontable")).asInteger();
    idCuentaAnticipo_ = q.field(QStringLiteral("idcuentaanticipo")).asInteger();
    idCuentaFluctuacion_ = q.field(QStringLiteral("idcuentafluctuacion")).asInteger();
    tipoProveedor_ = q.field(QStringLiteral("tipoproveedor")).asString();
    idRFC_ = func->BuscaRFC(q.field(QStringLiteral("rfc")).asString());
    return true;
}

// The balance in pesos, whatever the invoice's currency, so that it can be compared with the
// advance amounts. A dollar balance of 100.00 at a rate of 18.50 gives 1,850.00.
Currency AplicaAnticipos::SaldoFactura() const {
    return enDolares() ? qv::enPesos(saldo_, tipoCambio_) : saldo_;
}

// Uses the supplier that Carga stored. The amount of each row is not set here: it has to be
// entered before the rows go to Aplica.
QVector<AnticipoAAplicar> AplicaAnticipos::Abiertos() const {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT idanticipo, fechaanticipo, tipodocumento, idcuentacontable FROM "
                                   "vista_anticipos WHERE idproveedor = :p AND tipoanticipo = 'Proveedor' AND "
                                   "saldoporaplicar > 0 ORDER BY fechaanticipo"));
    q.bind(QStringLiteral("p"), idProveedor_);
    QVector<AnticipoAAplicar> filas;
    for (q.open(); !q.eof(); q.next()) {
        AnticipoAAplicar a;
        a.idAnticipo = q.field(QStringLiteral("idanticipo")).asInteger();
        a.fecha = q.field(QStringLiteral("fechaanticipo")).asDate();
        // Contabiliza compares this text exactly with "Dep Gar", so padding from the database
        // would send a deposit to the wrong account.
        a.tipoDocumento = q.field(QStringLiteral("tipodocumento")).asString().trimmed();
        a.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
        filas << a;
    }
    return filas;
}

// The amounts in filas are pesos. Rows with a zero or negative amount are passed over, so a whole
// list can be handed in with only some rows filled.
bool AplicaAnticipos::Aplica(const QVector<AnticipoAAplicar> &filas) {
    Mensaje.clear();
    if (idFactura_ <= 0) {
        Mensaje = QStringLiteral("No hay ninguna factura seleccionada a la cual se le aplicarán los anticipos");
        return false;
    }
    // The rate multiplies the balance in SaldoFactura and divides each amount below, so a dollar
    // invoice cannot go on with a zero rate.
    if (enDolares() && tipoCambio_ <= Currency()) {
        Mensaje = QStringLiteral(
            "La factura está en dólares y no se encontró el tipo de cambio, verificar la "
            "información");
        return false;
    }
    Currency suma;
    bool malSeleccionado = false;
    for (const AnticipoAAplicar &a : filas) {
        if (a.importe <= Currency()) continue;
        suma += a.importe;
        // Only noted here, because the message about exceeding the balance takes precedence when
        // both problems are present.
        if (a.idAnticipo <= 0) malSeleccionado = true;
    }
    const QString excede = QStringLiteral("El total de anticipos aplicados es mayor al saldo de la factura");
    if (suma > SaldoFactura()) {
        Mensaje = excede;
        return false;
    }
    if (malSeleccionado) {
        Mensaje = QStringLiteral("Algunos anticipos no están correctamente seleccionados");
        return false;
    }
    // Every advance in one unit of work, on the balance the invoice has now
    // (another payment may have lowered it since the dialog read it): all of
    // them are applied or none is.
    qv::db::Transaction unidad(func->Conexion());
    // The fresh balance has to go into the field, since SaldoFactura converts what saldo_ holds.
    saldo_ = func->SaldoAPagarFactura(idFactura_);
    Currency saldo = SaldoFactura();
    if (suma > saldo) {
        Mensaje = excede;
        return false;
    }
    for (AnticipoAAplicar a : filas) {
        if (a.importe <= Currency()) continue;
        if (saldo <= Currency()) break;
        // The running balance is in pesos and is lowered row by row. With 1,000.00 due and rows of
        // 600.00 and 400.00, nuevo is 400.00 and then 0.00, so the first record says "Pendiente de
        // pago" and the second "Pagado".
        const Currency aplicado = std::min(a.importe, saldo);
        const Currency nuevo = std::max(Currency(), saldo - aplicado);
        Currency aplicadoDlls;
        if (enDolares()) {
            aplicadoDlls = std::max(Currency(), func->Redondea2Decimales(aplicado / tipoCambio_));
            // Rounding each advance to cents can add up to slightly more dollars than are due. For
            // 100.00 dollars at 20.00, advances of 333.32, 333.32 and 1,333.36 pesos round to
            // 16.67, 16.67 and 66.67, which is 100.01. If the balance read before the third is
            // 66.66, the third is cut to that. Only an excess below Currency(1) is absorbed this
            // way.
            const Currency actual = func->SaldoAPagarFactura(idFactura_);
            if (aplicadoDlls > actual && aplicadoDlls - actual < Currency(1)) aplicadoDlls = actual;
        }
        Tfunc::FacturaRegistro r;
        r.idFactura = idFactura_;
        r.fechaRegistro = a.fecha.startOfDay();
        r.estadoRegistro = nuevo > Currency() ? QStringLiteral("Pendiente de pago") : QStringLiteral("Pagado");
        r.formaPago = QStringLiteral("Anticipo");
        r.cantidadPagada = enDolares() ? aplicadoDlls : aplicado;
        r.saldoaPagar = r.saldoNuevo = nuevo;
        r.saldoAnterior = saldo;
        r.idAnticipo = a.idAnticipo;
        const int idRegistro = func->AltaFacturaRegistro(r);
        // The order matters: the advance's detail needs the id of the payment record, and the
        // entry is posted only once both exist. The first failure stops the chain and undoes the
        // rows already applied too.
        if (idRegistro <= 0 ||
            func->AltaAnticipoDetalle(a.idAnticipo, idFactura_, idRegistro, 0, 0, 0, 0, QStringLiteral("Factura"), 0,
                                      aplicado, dbmAdministrativo->NomUsuario) <= 0 ||
            !Contabiliza(a, aplicado, aplicadoDlls)) {
            unidad.rollback();
            // Contabiliza leaves its own reason in Mensaje. When one of the two func calls failed
            // it is still empty, and the reason is taken from func.
            if (Mensaje.isEmpty()) Mensaje = func->MensajeError;
            Mensaje += QStringLiteral("NO se aplicaron correctamente todos los anticipos a la factura");
            return false;
        }
        saldo = nuevo;
    }
    unidad.commit();
    Mensaje = QStringLiteral("Se aplicaron correctamente los anticipos a la factura");
    return true;
}

// Posts one entry for one advance, all its lines under the same new movement number. It returns at
// the first line that fails and undoes nothing itself: the lines already written go with the
// rollback in Aplica.
bool AplicaAnticipos::Contabiliza(const AnticipoAAplicar &a, Currency aplicado, Currency aplicadoDlls) {
    NumMovimiento = func->SiguienteNumMovimiento();
    // The RFC is required for peso invoices only. The comma expression sets the message and then
    // yields false.
    if (!enDolares() && idRFC_ <= 0) return Mensaje = QStringLiteral("Falta el rfc"), false;
    if (idCuenta_ <= 0) return Mensaje = QStringLiteral("No se encontró la cuenta del proveedor seleccionado"), false;
    const bool deposito = a.tipoDocumento == QStringLiteral("Dep Gar");
    // A guarantee deposit is credited to the account carried by its own row, other advances to the
    // supplier's general advance account.
    const int cuentaAnticipo = deposito ? a.idCuentaContable : idCuentaAnticipo_;
    if (cuentaAnticipo <= 0)
        return Mensaje = deposito ? QStringLiteral("No se encontró la cuenta del anticipo del depósitos en garantía")
                                  : QStringLiteral("No se encontró la cuenta del anticipo del proveedor seleccionado"),
               false;
    // A guarantee deposit is applied on the invoice's date.
    const QDate fecha = deposito ? fechaFactura_ : a.fecha;
    // Writes one line of the entry. On failure the text in falla follows the error reported by
    // func.
    auto mueve = [&](const QString &tipo, int cuenta, Currency importe, const QString &falla) {
        if (func->AltaContabilidad(dbmAdministrativo->IDEmpresa, NumMovimiento, tipo, cuenta, importe, idFactura_,
                                   QStringLiteral("Fac"), a.idAnticipo, QStringLiteral("Anti"), QStringLiteral("Fac"),
                                   int(numFactura_), fecha.startOfDay(), fecha.year(), fecha.month(), idRFC_,
                                   QStringLiteral("Fac ") + QString::number(numFactura_), Currency(), false, QString(),
                                   QString(), 0, 0, 0, QString(), qv::Rate(), QString(), 0, QString(), 0) > 0)
            return true;
        Mensaje = func->MensajeError + falla;
        return false;
    };
    const Currency enMoneda = enDolares() ? aplicadoDlls : aplicado;
    if (!mueve(QStringLiteral("Cargo"), idCuenta_, enMoneda,
               QStringLiteral("No se guardó el movimiento de cargo a la cuenta del proveedor")))
        return false;
    if (enDolares()) {
        // The account found or created stays in the field, so later advances in the same run do
        // not look it up again.
        if (idCuentaFluctuacion_ <= 0)
            idCuentaFluctuacion_ = func->BuscaOAltaCuentaFluctuacion(QStringLiteral("Proveedor"), idProveedor_);
        if (idCuentaFluctuacion_ <= 0)
            return Mensaje = QStringLiteral("Falta la cuenta de fluctuación del Proveedor. "), false;
        // The supplier is charged the dollar figure, so this line brings the charges up to the
        // pesos credited below. For 1,850.00 pesos worth 100.00 dollars, the charges are 100.00
        // and 1,750.00 against a credit of 1,850.00.
        const Currency diferencia = std::max(Currency(), aplicado - aplicadoDlls);
        if (diferencia > Currency() &&
            !mueve(QStringLiteral("Cargo"), idCuentaFluctuacion_, diferencia,
                   QStringLiteral("No se guardó el movimiento de la fluctuación en Proveedores de ") + tipoProveedor_ +
                       QStringLiteral(" en Dlls.")))
            return false;
    }
    if (!mueve(QStringLiteral("Abono"), cuentaAnticipo, aplicado,
               QStringLiteral("No se guardó el movimiento de abono a la cuenta del anticipo del proveedor")))
        return false;
    if (iva_ > Currency() && !cuentaIVA_.isEmpty()) {
        // The IVA share of what the advance paid moves from "to recover" to
        // "recovered": a dollar invoice's share of the IVA's pesos its entry
        // charged (converted once to cents), taken once to cents.
        const Currency ivaPesos = enDolares() ? qv::enPesos(iva_, tipoCambio_) : iva_;
        // The payment and the total are both in the invoice's currency, so their ratio can be
        // applied to the IVA in pesos. With a total of 116.00 dollars, IVA of 16.00 and a rate of
        // 20.00, the IVA is 320.00 pesos, and a payment of 58.00 moves half, 160.00.
        const Currency parte = qv::parteProporcional(ivaPesos, enMoneda, total_);
        // Both accounts hold a subaccount looked up by the same name, the one the invoice was
        // posted to.
        const int porRecuperar =
            func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR")), cuentaIVA_);
        const int recuperado =
            func->IDSubCuentaPorNomFijo(func->IDCuentaPorNomFijo(QStringLiteral("IVA RECUPERADO")), cuentaIVA_);
        // The two lines carry the same amount, so the entry stays balanced. A share that comes to
        // zero posts neither.
        if (parte > Currency() && (!mueve(QStringLiteral("Abono"), porRecuperar, parte,
                                          QStringLiteral("No se guardó el movimiento de abono al IVA por recuperar")) ||
                                   !mueve(QStringLiteral("Cargo"), recuperado, parte,
                                          QStringLiteral("No se guardó el movimiento de cargo al IVA recuperado"))))
            return false;
    }
    return true;
}
