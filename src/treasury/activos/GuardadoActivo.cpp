/*
 * Checks and saves the purchase of a fixed asset as an invoice, an asset record, invoice lines and
 * an accounting entry. LeeCFDI can fill the purchase from an electronic invoice. Revisa comes
 * first, because it sets the NumFactura and Serie that the write uses, then RevisaNueva, then
 * Guarda, which runs Escribe inside one transaction. Mueve queues the movements in movimientos_,
 * and Escribe sends them together at the end. Busca, HayCambios, Modifica and Elimina deal with a
 * purchase already registered. Failures leave their text in Mensaje or come back as a refusal
 * naming the field to focus.
 */
#include "treasury/activos/GuardadoActivo.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncActivos.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

using namespace qv::documents;

using qv::Currency;

namespace {

const QString kDocumento = QStringLiteral("Fac");
// What a refused write of the purchase says last: the invoice was not
// registered, or its lines were not.
const QString kSinFactura = QStringLiteral("Hubo un error en el registro de la factura. ");
const QString kSinDetalle = QStringLiteral("Hubo un error al registrar el detalle de la factura. ");
// Stands for "no date": Busca returns it for a null date, RevisaDetalle stores it, and RevisaNueva
// refuses it as an invoice date.
const QDate kFechaVacia(1900, 1, 1);

bool enBlanco(const QString &t) {
    return t.trimmed().isEmpty();
}
// The drop-down's prompt counts as nothing chosen.
bool sinElegir(const QString &t) {
    return enBlanco(t) || t.trimmed() == QStringLiteral("[Seleccione]");
}

}  // namespace

// --- Look-ups -------------------------------------------------------------------------

qint64 GuardadoActivo::NumeroFactura(const QString &texto, QString *serie) {
    // Splits at the first digit: "A-1234" gives series "A-" and number 1234. The rest must be all
    // digits and fit the type, so "A12B" gives 0, as does a text without digits; callers treat 0
    // as invalid.
    const QString t = texto.trimmed();
    int i = 0;
    while (i < t.size() && !t.at(i).isDigit()) ++i;
    if (serie) *serie = t.left(i);
    bool ok = false;
    const qint64 n = t.mid(i).toLongLong(&ok);
    return ok ? n : 0;
}

int GuardadoActivo::CuentaIVA(Currency tasa) {
    // The subaccount is named after the whole part of the rate: 16% looks for "16" under the main
    // account. 0 when the main account is not found.
    const int mayor = func->IDCuentaPorNomFijo(QStringLiteral("IVA POR RECUPERAR"));
    return mayor > 0 ? func->IDSubCuentaPorNomFijo(mayor, QString::number(tasa.raw() / Currency::Scale)) : 0;
}

// For display: nothing is reserved here, and Escribe asks for the number again when it saves.
int GuardadoActivo::NumActivoPropuesto() {
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("activos"), QStringLiteral("numactivo")));
}

bool GuardadoActivo::Busca(qint64 numFactura, int idAcreedor, ActivoRegistrado &r) {
    // Cleared first, so a search that finds nothing leaves a blank record and not the previous
    // one.
    r = ActivoRegistrado();
    {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT * FROM vista_activos WHERE idempresa = :e AND numfactura = :n "
                                       "AND idacreedor = :a ORDER BY idactivo LIMIT 1"));
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("n"), numFactura)
            .bind(QStringLiteral("a"), idAcreedor);
        q.open();
        if (q.eof()) return false;
        // Short readers for the columns of the current row: i for integers, t for text, m for
        // money.
        const auto i = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asInteger(); };
        const auto t = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asString(); };
        const auto m = [&q](const char *c) { return q.field(QString::fromLatin1(c)).asCurrency(); };
        r.idActivo = i("idactivo");
        r.idFactura = i("idfactura");
        r.idRFC = i("idrfc");
        r.idTipoActivo = i("idtipoactivo");
        r.idCuentaContable = i("idcuentacontable");
        r.idCtaMayor = i("idctamayor");
        r.clase = t("tipoclasificacionactivo");
        r.tipo = t("nomcuentacontable");
        r.numActivo = i("numactivo");
        r.ejercicio = i("ejercicio");
        r.tipoUso = t("tipouso");
        r.modelo = t("modelo");
        r.marca = t("marca");
        r.serie = t("serie");
        r.descripcion = t("descripcion");
        r.fechaFactura = q.field(QStringLiteral("fechafactura")).asDateTime().date();
        r.subtotal = m("subtotal");
        r.iva = m("iva");
        r.subtotalAntRet = m("subtotalantret");
        r.retIVA = m("retiva");
        r.retISR = m("retisr");
        r.totalPagar = m("totalpagar");
        r.tieneRetenciones = q.field(QStringLiteral("tieneretenciones")).asBoolean();
        r.totalPagarLetra = t("totalpagarletra");
        // A street or a country that is not null marks the record as having detail data. Escribe
        // and Modifica hand over a country with each asset they write.
        r.conDetalle = !q.field(QStringLiteral("calle")).isNull() || !q.field(QStringLiteral("pais")).isNull();
        r.calle = t("calle");
        r.numExterior = t("numexterior");
        r.numInterior = t("numinterior");
        r.colonia = t("colonia");
        r.localidad = t("localidad");
        r.estado = t("estado");
        r.codigoPostal = i("codigopostal");
        r.terrenoMts2 = m("terrenomts2");
        r.construccionMts2 = m("construccionmts2");
        r.valorComercial = m("valorcomercial");
        r.numRegistro = i("numregistro");
        r.numLibro = i("numlibro");
        r.numFolio = i("numfolio");
        r.numEscritura = i("numescritura");
        r.numNotaria = i("numnotaria");
        // Null becomes the same empty date RevisaDetalle assigns, so HayCambios does not take a
        // missing date for a change.
        r.fechaSeccPropiedad = q.field(QStringLiteral("fechaseccpropiedad")).isNull()
                                   ? kFechaVacia
                                   : q.field(QStringLiteral("fechaseccpropiedad")).asDateTime().date();
    }
    // The rate comes from the first line of the invoice. Escribe writes the asset's line first and
    // the non-deductible one, with rate 0, after it, so the order by id matters.
    qv::db::Query d(func->Conexion(), QStringLiteral("SELECT porcentajeiva FROM \"facturas detalles\" "
                                                     "WHERE idfactura = :f ORDER BY idfacturadetalle LIMIT 1"));
    d.bind(QStringLiteral("f"), r.idFactura);
    d.open();
    // Without lines, porcIVA keeps the value of a new record.
    if (!d.eof()) r.porcIVA = d.field(QStringLiteral("porcentajeiva")).asCurrency();
    return true;
}

// Returns the reason for a refusal, or an empty text once the purchase is filled. c is not touched
// until every check has passed; g, by contrast, has already been handed to the reader by then.
QString GuardadoActivo::LeeCFDI(const QString &archivo, CompraActivo &c, GastoCFDI &g, bool &leido) {
    leido = false;
    const QString rfcEmpresa = dbmAdministrativo->RFCEmpresa.trimmed();
    QString ilegible;
    const LectorGastoCFDI::Resultado r = LectorGastoCFDI::Leer(archivo, rfcEmpresa, g, &ilegible);
    if (r == LectorGastoCFDI::EmisorPropio) return LectorGastoCFDI::MensajeEmisorPropio(rfcEmpresa);
    if (r != LectorGastoCFDI::Leido) return ilegible;
    // The document must be addressed to this company; the comparison is exact apart from
    // surrounding spaces.
    if (g.RFCReceptor.trimmed() != rfcEmpresa)
        return QStringLiteral("Este documento no pertenece a esta empresa, es de ") + g.NomReceptor +
               QStringLiteral(". Seleccione otro documento. ");
    // A document without UUID skips the duplicate check, having nothing to look up.
    if (!g.UUID.isEmpty() && func->IDFacturaPorUUID(QStringLiteral("Proveedor"), g.UUID) > 0)
        return QStringLiteral("Ya se encuenta registrado el documento con ese UUID.");
    leido = true;
    // Series "A" and number 1234 become "A1234", the form that NumeroFactura splits again in
    // Revisa.
    c.numFacturaTexto = (g.Serie.trimmed() + QString::number(g.NumFactura)).trimmed();
    c.uuid = g.UUID;
    // The first ten characters of a timestamp such as "2024-03-05T10:20:30" are the date. If they
    // do not read as one, the purchase keeps the date it had.
    const QDate fecha = QDate::fromString(g.Fecha.left(10), QStringLiteral("yyyy-MM-dd"));
    if (fecha.isValid()) c.fecha = fecha;
    // The issuer registered as a supplier of services is the invoice's
    // supplier, and its RFC the one the entry carries.
    int idProveedor = 0, numProveedor = 0, idCuenta = 0, idRFC = 0;
    QString nombre;
    func->BuscaProveedorPorRFC(g.RFCEmisor, QStringLiteral("Servicios"), idProveedor, numProveedor, idCuenta, idRFC,
                               nombre);
    // An issuer not found leaves supplier 0 and the RFC as it was.
    c.idProveedor = idProveedor > 0 ? idProveedor : 0;
    if (idProveedor > 0 && idRFC > 0) c.idRFC = idRFC;
    c.tieneRetenciones = g.IVARetenido > Currency() || g.ISRRetenido > Currency();
    c.retIVA = g.IVARetenido;
    c.retISR = g.ISRRetenido;
    c.porcRetIVA = Currency::fromDouble(g.PorcRetIVA);
    c.porcRetISR = g.PorcRetISR;
    // 16% wins when the document has both rates; with neither, the rate already in the purchase
    // stays. The account lookup below depends on the result, so it has to come after.
    if (g.IVA16 > Currency())
        c.tasa = Currency(16);
    else if (g.IVA10 > Currency())
        c.tasa = Currency(10);
    c.idCuentaIVA = CuentaIVA(c.tasa);
    // Starting from empty amounts also sets the non-deductible part to zero. The figures are the
    // document's own and do not pass through DesdeTotal.
    c.importes = ImportesActivo();
    c.importes.subtotal = g.Subtotal;
    c.importes.iva = g.IVA;
    c.importes.subtotalAntRet = g.Subtotal + g.IVA;
    c.importes.total = g.Total;
    return {};
}

// --- Checks -------------------------------------------------------------------------

RechazoFactura GuardadoActivo::RevisaDetalle(CompraActivo &c) {
    // Besides checking, this clears the fields that do not belong to the kind of asset, so data
    // typed before a change of class is not saved.
    TfuncActivos::Activo &a = c.activo;
    QString errores, foco;
    // Messages pile up so the user sees them all at once, while the focus goes to the first field
    // that failed.
    const auto falla = [&](const char *texto, const char *campo) {
        errores += QString::fromUtf8(texto);
        if (foco.isEmpty()) foco = QString::fromLatin1(campo);
    };
    if (!c.esInmueble()) {
        // Only land and buildings carry property data.
        a.calle.clear();
        a.numExterior.clear();
        a.numInterior.clear();
        a.colonia.clear();
        a.localidad.clear();
        a.codigoPostal = 0;
        a.terrenoMts2 = a.construccionMts2 = a.valorComercial = Currency();
        a.numRegistro = a.numLibro = a.numFolio = a.numEscritura = a.numNotaria = 0;
        a.fechaSeccPropiedad = kFechaVacia;
        // The type of use belongs to transport; for other goods it is cleared and not asked for.
        if (!c.esTransporte())
            a.tipoUso.clear();
        else if (sinElegir(a.tipoUso))
            falla("Seleccione el tipo de uso. ", "cbxTipoUso");
        if (enBlanco(a.modelo)) falla("Capture el modelo. ", "edtModelo");
        if (enBlanco(a.marca)) falla("Capture la marca. ", "edtMarca");
        if (enBlanco(c.ejercicioTexto)) falla("Capture el año. ", "edtEjercicio");
        if (enBlanco(a.serie)) falla("Capture el No. de serie del activo. ", "edtSerie");
        a.modelo = a.modelo.trimmed();
        a.marca = a.marca.trimmed();
        a.serie = a.serie.trimmed();
    } else {
        // Land and buildings have neither a type of use nor a model year.
        a.tipoUso.clear();
        a.ejercicio = 0;
        if (enBlanco(a.calle)) falla("Capture la calle. ", "edtCalleA");
        if (enBlanco(a.colonia)) falla("Capture la colonia. ", "edtColoniaA");
        if (enBlanco(a.localidad)) falla("Capture la localidad. ", "edtLocalidadA");
        if (sinElegir(a.estado)) falla("Seleccione la Entidad Federativa. ", "cbxEntidadA");
        if (a.valorComercial <= Currency()) falla("Capture el Valor Comercial. ", "edtValorComercial");
        // Land has no built area, and its folio and deed numbers are not kept either.
        if (c.claseFijo == QLatin1String(CompraActivo::Terrenos)) {
            a.construccionMts2 = Currency();
            a.numFolio = a.numEscritura = 0;
        }
        if (!a.fechaSeccPropiedad.isValid()) a.fechaSeccPropiedad = kFechaVacia;
    }
    // An empty refusal means the details passed; Revisa tests it as a condition.
    if (errores.isEmpty()) return {};
    return {errores, foco};
}

RechazoFactura GuardadoActivo::Revisa(CompraActivo &c) {
    // Unlike RevisaDetalle, this stops at the first failure. It also changes the purchase: the
    // UUID is trimmed and RevisaDetalle clears what does not apply.
    Mensaje.clear();
    if (enBlanco(c.tipoCompra))
        return {QStringLiteral("Seleccione si la compra es a un Proveedor o Acreedor"),
                QStringLiteral("cbxTipoCompra")};
    if (c.tipoCompra.trimmed().toUpper() == QStringLiteral("ACREEDOR") && c.idAcreedor <= 0)
        return {QStringLiteral("Debe seleccionar a un acreedor de la lista"), QStringLiteral("cbxNomAcreedor")};
    if (enBlanco(c.numFacturaTexto))
        return {QStringLiteral("Capture el número de la factura"), QStringLiteral("edtNumFactura")};
    // Sets the members that Mueve and Escribe read later. A text such as "S/N" has no digits,
    // gives 0 and is refused below.
    NumFactura = NumeroFactura(c.numFacturaTexto, &Serie);
    if (NumFactura <= 0)
        return {QStringLiteral("Capture un número de factura válido"), QStringLiteral("edtNumFactura")};
    c.uuid = c.uuid.trimmed();
    // A blank UUID is accepted. A wrong one gets one of two messages: a length other than 36 is
    // called incomplete, and 36 characters in the wrong pattern are called malformed.
    if (!c.uuid.isEmpty() && !esUUIDSAT(c.uuid))
        return {c.uuid.size() != 36
                    ? QStringLiteral("Folio UUID incompleto. Deben ser 36 caractertes, favor de corregir")
                    : QStringLiteral("El folio UUID no tiene la forma de un folio fiscal del SAT (8-4-4-4-12 "
                                     "caracteres hexadecimales), favor de corregir"),
                QStringLiteral("edtUUID")};
    if (c.idClase <= 0 || enBlanco(c.claseFijo) || sinElegir(c.claseTexto))
        return {QStringLiteral("Seleccione una clasificación de activo válida"), QStringLiteral("cbxClasifActivos")};
    if (c.idTipoCuenta <= 0 || enBlanco(c.tipoFijo) || sinElegir(c.tipoTexto))
        return {QStringLiteral("Seleccione un tipo de activo válido"), QStringLiteral("cbxTipoActivo")};
    if (RechazoFactura r = RevisaDetalle(c)) {
        // Gives the refusal a general text when it arrives without one, so the user is not shown
        // an empty message.
        if (enBlanco(r.mensaje)) r.mensaje = QStringLiteral("Hay errores en la captura de datos del activo, verifique");
        return r;
    }
    return {};
}

RechazoFactura GuardadoActivo::RevisaNueva(CompraActivo &c) {
    // Further checks for a purchase about to be saved. They come after Revisa, which has already
    // trimmed the UUID compared at the end.
    const ImportesActivo &m = c.importes;
    if (m.total <= Currency())
        return {QStringLiteral("El total de la compra debe ser mayor a cero (0)"), QStringLiteral("edtTotal")};
    if (m.subtotal < Currency() || m.iva < Currency() || m.noDeducible < Currency())
        return {QStringLiteral("Los importes de la compra no pueden ser negativos"), QStringLiteral("edtSubtotal")};
    if (c.idTipoActivo <= 0)
        return {QStringLiteral("Seleccione un tipo de activo válido"), QStringLiteral("cbxTipoActivo")};
    // Rate and account are required only when there is IVA; a purchase with IVA 0 passes without
    // either.
    if (m.iva > Currency() && c.tasa <= Currency())
        return {QStringLiteral("El porcentaje de iva de la compra debe ser mayor a cero (0)"),
                QStringLiteral("cbxPorcIVA")};
    if (m.iva > Currency() && c.idCuentaIVA <= 0)
        return {QStringLiteral("No se encontró la cuenta correspondiente al iva"), QStringLiteral("cbxPorcIVA")};
    // The field name is left empty because no single field holds the RFC.
    if (c.idRFC <= 0)
        return {QStringLiteral("No se encontró el rfc del ") + c.tipoCompra + QStringLiteral(" seleccionado"), {}};
    if (!c.fecha.isValid() || c.fecha <= kFechaVacia)
        return {QStringLiteral("Seleccione una fecha válida"), QStringLiteral("dtpFecha")};
    // The entry is dated by the invoice, so its month must still be open; the reason comes from
    // func.
    if (!func->ValidaPeriodoAbierto(c.fecha.year(), c.fecha.month()))
        return {func->MensajeError, QStringLiteral("dtpFecha")};
    // In use, and so depreciated, from the month after its purchase.
    c.activo.fechaUtilizacion = QDate(c.fecha.year(), c.fecha.month(), 1).addMonths(1).startOfDay();
    bool ok = false;
    // The whole text must be a number: "12A" is refused like 0 or a blank.
    c.activo.numActivo = c.numActivoTexto.trimmed().toInt(&ok);
    if (!ok || c.activo.numActivo <= 0)
        return {QStringLiteral("Capture el número que identifica al Activo"), QStringLiteral("edtNumActivo")};
    // Asked again at save time, since the UUID may have been typed by hand and not read by
    // LeeCFDI.
    if (!c.uuid.isEmpty() && func->IDFacturaPorUUID(QStringLiteral("Proveedor"), c.uuid) > 0)
        return {QStringLiteral("Ya se encuenta registrado el documento con ese UUID."), QStringLiteral("edtUUID")};
    return {};
}

// --- The write ----------------------------------------------------------------------

bool GuardadoActivo::Guarda(CompraActivo &c) {
    // Saves everything or nothing. On false, Mensaje holds the reason and both ids are 0; on true,
    // they identify the new invoice and asset.
    Mensaje.clear();
    IDFactura = IDActivo = 0;
    try {
        qv::db::Transaction unidad(func->Conexion());
        if (!Escribe(c)) {
            unidad.rollback();
            // The ids may already have been assigned by inserts that the rollback undoes, so they
            // must not reach the caller.
            IDFactura = IDActivo = 0;
            return false;
        }
        // The commit refuses a unit whose entry does not balance, with its
        // own words.
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        IDFactura = IDActivo = 0;
        return false;
    }
    return true;
}

void GuardadoActivo::Mueve(const CompraActivo &c, const QString &tipo, int cuenta, Currency importe, Currency porcIVA) {
    // Only queues the movement; Escribe sends the whole list at the end. It copies IDFactura, so
    // the invoice must have been inserted before the first call.
    qv::data::MovimientoContable m;
    m.numMovimiento = NumMovimiento;
    m.tipoMovimiento = tipo;
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.idDocumento = IDFactura;
    m.documento = kDocumento;
    m.tipoPoliza = kDocumento;
    m.numPoliza = int(NumFactura);
    m.fecha = c.fecha.startOfDay();
    m.ejercicio = c.fecha.year();
    m.mes = c.fecha.month();
    m.idRFC = c.idRFC;
    // Reads "Factura: A1234" for series "A" and number 1234.
    m.descripcion = QStringLiteral("Factura: ") + (Serie.trimmed() + QString::number(NumFactura)).trimmed();
    m.porcIVA = porcIVA;
    movimientos_.push_back(std::move(m));
}

// The order follows the ids: the invoice first, then the asset, then the lines that carry both
// ids, and last the queued movements. Each failure sets Mensaje and returns false, and Guarda
// undoes what was written.
bool GuardadoActivo::Escribe(CompraActivo &c) {
    const TdbmAdministrativo &dbm = *dbmAdministrativo;
    const ImportesActivo &imp = c.importes;
    movimientos_.clear();
    // One number for the whole purchase, shared by all its movements.
    NumMovimiento = func->SiguienteNumMovimiento();
    const Currency deducibleMasNo = imp.subtotal + imp.noDeducible;
    // Added up from the parts and not taken from imp.total, so the credit equals the charges:
    // 175,000 + 29,000 + 28,000 = 232,000. After the cents rule a typed 100.02 is registered as
    // 86.22 + 13.78 = 100.00.
    const Currency total = deducibleMasNo + imp.iva;

    Tfunc::FacturaMaestro m;
    m.idEmpresa = dbm.IDEmpresa;
    m.idSucursal = dbm.IDSucursal;
    m.idProveedor = c.idProveedor;
    m.tipoPago = QStringLiteral("CONTADO");
    m.tipoFactura = QStringLiteral("Proveedor");
    m.numFactura = NumFactura;
    m.serie = Serie.trimmed();
    m.idMoneda = m.idMonedaPago = c.idMoneda;
    m.fechaFactura = c.fecha.startOfDay();
    m.porcIVA = c.tasa;
    m.tieneRetenciones = c.tieneRetenciones;
    m.porcRetIVA = c.porcRetIVA;
    m.porcRetISR = c.porcRetISR;
    m.retIVA = c.retIVA;
    m.retISR = c.retISR;
    m.importe = m.subtotal = deducibleMasNo;
    m.iva = imp.iva;
    m.subtotalAntRet = m.totalPagar = total;
    m.estadoRegistro = QStringLiteral("Pendiente de pago");
    m.totalPagarLetra = CalculoActivo::EnLetra(total, c.moneda, c.simbolo);
    m.clasificacionFac = QStringLiteral("Servicios");
    m.idTipoFac = func->IDTipoFactura(QStringLiteral("Activo"));
    m.idRFC = c.idRFC;
    // The creditor's id serves as its accounting account, here and in the credit below.
    m.idCuentaContable = c.idAcreedor;
    m.uuid = c.uuid;
    IDFactura = func->AltaFacturaMaestro(m);
    if (IDFactura < 1) {
        Mensaje = func->MensajeError + QStringLiteral("Error al guardar la factura. ") + kSinFactura;
        return false;
    }
    // Must be the first movement queued: the error texts at the end take position 1 for this
    // credit.
    Mueve(c, QStringLiteral("Abono"), c.idAcreedor, total, Currency());

    // The number shown is a proposal: another user may have taken it.
    TfuncActivos::Activo a = c.activo;
    a.numActivo = int(qv::db::Numbering::proposed(func->Conexion(), QStringLiteral("activos"),
                                                  QStringLiteral("numactivo"), {}, a.numActivo));
    // The asset type and its account are separate ids: the first classifies the asset, the second
    // is the account charged below.
    a.idTipoActivo = c.idTipoActivo;
    a.idCuentaContable = c.idTipoCuenta;
    a.idAcreedor = c.idAcreedor;
    a.idActivoDetalle = 0;
    a.idBancoCuenta = 0;
    a.usuario = dbm.NomUsuario;
    a.pais = QStringLiteral("México");
    IDActivo = TfuncActivos().AltaActivos(a);
    if (IDActivo < 1) {
        Mensaje = func->MensajeError + QStringLiteral("Hubo un error al registrar el detalle del activo. ");
        return false;
    }
    // Hands back the number really used, which may differ from the one typed.
    c.activo.numActivo = a.numActivo;

    // Writes one invoice line of quantity 1, so its unit price is its amount, and returns the
    // insert's result, where less than 1 means failure. Retentions are written only when asked
    // for, so they appear on one line and are not counted twice.
    const auto linea = [&](int cuenta, Currency importe, Currency tasa, Currency iva, Currency antRet,
                           Currency totalLinea, bool conRetenciones) {
        Tfunc::FacturaDetalle d;
        d.idFactura = IDFactura;
        d.descripcion = c.tipoTexto;
        d.precioUnitario = qv::Rate::fromCurrency(importe);
        d.cantidad = Currency(1);
        d.importe = d.subtotal = importe;
        d.porcentajeIVA = tasa;
        d.iva = iva;
        d.subtotalAntRet = antRet;
        if (conRetenciones) {
            d.tieneRetenciones = c.tieneRetenciones;
            d.porcentajeRetIVA = c.porcRetIVA;
            d.porcentajeRetISR = c.porcRetISR;
            d.retIVA = c.retIVA;
            d.retISR = c.retISR;
        }
        d.totalPagar = totalLinea;
        d.tipoMovimiento = QStringLiteral("Entrada");
        d.idCuentaContable = cuenta;
        d.fechaRegistro = c.fecha.startOfDay();
        d.usuario = dbm.NomUsuario;
        d.idActivo = IDActivo;
        d.idCuentaIVA = c.idCuentaIVA;
        return func->AltaFacturaDetalle(d);
    };
    // The asset's line comes before the non-deductible one because Busca takes the IVA rate from
    // the first line.
    if (linea(c.idTipoCuenta, imp.subtotal, c.tasa, imp.iva, imp.subtotalAntRet, imp.subtotal + imp.iva, true) < 1) {
        Mensaje = func->MensajeError + QStringLiteral("Hubo un error al registrar el detalle de la factura. ");
        return false;
    }
    Mueve(c, QStringLiteral("Cargo"), c.idTipoCuenta, imp.subtotal, c.tasa);
    // The part above the deduction limit gets its own line without IVA and its own charge, outside
    // the asset's account.
    if (imp.noDeducible > Currency()) {
        // Two steps: the main account by its fixed name, then the subaccount under it. Without the
        // subaccount the save stops, since the entry could not balance.
        const int noDeducibles = func->IDSubCuentaPorNomFijo(
            func->IDCuentaPorNomFijo(QStringLiteral("GASTOS NO DEDUCIBLES")), QStringLiteral("Gastos No Deducibles"));
        if (noDeducibles < 1) {
            Mensaje = QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Gastos No Deducibles. ");
            return false;
        }
        if (linea(noDeducibles, imp.noDeducible, Currency(), Currency(), imp.noDeducible, imp.noDeducible, false) < 1) {
            Mensaje = func->MensajeError + QStringLiteral("Hubo un error al registrar el detalle de la factura. ");
            return false;
        }
        Mueve(c, QStringLiteral("Cargo"), noDeducibles, imp.noDeducible, Currency());
    }
    // Queued last and only when there is IVA, so no movement of zero is written.
    if (imp.iva > Currency()) Mueve(c, QStringLiteral("Cargo"), c.idCuentaIVA, imp.iva, Currency());

    int rechazado = 0;
    // A result of 0 or less is a failure, and rechazado then tells which movement was refused,
    // counted from 1 in the order they were queued.
    if (qv::data::altaContabilidadMovimientos(dbm.IDEmpresa, movimientos_, &rechazado) <= 0) {
        static const char *const fallos[] = {
            "Error al guardar el movimiento de abono al ",
            "No se guardó el movimiento de cargo a la cuenta de activo. ",
            "No se guardó el movimiento de cargo a la subcuenta de Gastos No Deducibles. ",
            "No se guardó el movimiento de cargo al iva. "};
        // The creditor's abono belongs to the invoice; the other cargos to its
        // lines: each failure closes with the sentence of its part.
        QString falla;
        // Position 1 is the creditor and 2 the asset. Position 3 is the non-deductible charge if
        // there is one and the IVA otherwise; with all four movements the IVA is the fourth.
        // Changing the order of the Mueve calls would make these texts wrong.
        if (rechazado == 1)
            falla = QString::fromUtf8(fallos[0]) + c.tipoCompra + QStringLiteral(". ") + kSinFactura;
        else if (rechazado == 2)
            falla = QString::fromUtf8(fallos[1]);
        else if (rechazado == 3 && imp.noDeducible > Currency())
            falla = QString::fromUtf8(fallos[2]);
        else
            falla = QString::fromUtf8(fallos[3]);
        if (rechazado != 1) falla += kSinDetalle;
        Mensaje = func->MensajeError + falla;
        return false;
    }
    return true;
}

bool GuardadoActivo::HayCambios(const CompraActivo &c, const ActivoRegistrado &r) {
    const TfuncActivos::Activo &a = c.activo;
    // The prompt of the drop-down is compared as blank, so leaving it unchosen on a record without
    // a type of use is no change.
    const QString uso = a.tipoUso.trimmed() == QStringLiteral("[Seleccione]") ? QString() : a.tipoUso;
    // Model, make and serial number are trimmed before comparing, so added spaces alone do not
    // count as a change.
    return uso != r.tipoUso || a.modelo.trimmed() != r.modelo || a.marca.trimmed() != r.marca ||
           a.serie.trimmed() != r.serie || a.ejercicio != r.ejercicio || a.descripcion != r.descripcion ||
           a.terrenoMts2 != r.terrenoMts2 || a.construccionMts2 != r.construccionMts2 ||
           a.numRegistro != r.numRegistro || a.numLibro != r.numLibro || a.numFolio != r.numFolio ||
           a.numEscritura != r.numEscritura || a.fechaSeccPropiedad != r.fechaSeccPropiedad ||
           a.numNotaria != r.numNotaria;
}

bool GuardadoActivo::Modifica(int idFactura, const CompraActivo &c) {
    Mensaje.clear();
    // Works on a copy because the purchase is const and the country has to be set. The asset is
    // found by its invoice id, and a result above 0 means it was changed.
    TfuncActivos::Activo a = c.activo;
    a.pais = QStringLiteral("México");
    if (TfuncActivos().ModActivos(idFactura, a) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}

bool GuardadoActivo::Elimina(int idFactura) {
    Mensaje.clear();
    // A result above 0 means it was deleted; otherwise the reason is copied from func for the
    // window to show.
    if (func->EliminarFactura(idFactura) > 0) return true;
    Mensaje = func->MensajeError;
    return false;
}
