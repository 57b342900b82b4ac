/*
 * Registers new sundry debtors and corrects registered ones, from captured data and without
 * touching any window. For a new one the caller runs Revisa first, since Guarda does not repeat
 * its checks; Guarda then writes RFC record, subaccount and details in one transaction. For a
 * registered one, Existente loads the stored details, Difiere compares them with the capture,
 * Corregida lays the capture over them and Corrige writes the result. Saving and comparing share
 * the same helpers for names, RFC, state and country, so both see the capture in its stored form.
 * Guarda and Corrige clear Mensaje at the start and leave in it the reason of a refusal.
 */
#include "purchases/RegistroDeudor.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tqry.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"

QString RegistroDeudor::RFCGuardado(const QString &tecleado, const QString &tipoPersona) {
    const QString rfc = QString(tecleado).remove(QLatin1Char('-')).trimmed().toUpper();
    // An empty RFC returns before the prefix is added, so a moral person without one gets an empty
    // text and not a lone blank. Otherwise "abc-010203-xy1" becomes " ABC010203XY1" for "Moral"
    // and the same without the blank for other types.
    if (rfc.isEmpty()) return rfc;
    return tipoPersona == QLatin1String("Moral") ? QLatin1Char(' ') + rfc : rfc;
}

QString RegistroDeudor::NombreCompleto(const DatosDeudor &d) {
    if (d.tipoPersona == QLatin1String("Moral")) return d.razonSocial.trimmed();
    return d.paterno.trimmed() + QLatin1Char(' ') + d.materno.trimmed() + QLatin1Char(' ') + d.nombres.trimmed();
}

void RegistroDeudor::PartesRazonSocial(const QString &razon, QString &paterno, QString &materno) {
    const QString r = razon.trimmed();
    paterno.clear();
    materno.clear();
    // Up to 49 characters fit whole in the first field and leave the second empty; from 50 on the
    // name is cut.
    if (r.size() < 50) {
        paterno = r;
        return;
    }
    // The cut falls on the last blank among the first 50 characters, and that blank is dropped. A
    // name of 60 characters with blanks at positions 45 and 52, counted from 0, gives 45
    // characters and 14. With no blank in that stretch corte is -1: the first part stays empty and
    // mid(0) puts the whole name in the second.
    const int corte = r.left(50).lastIndexOf(QLatin1Char(' '));
    paterno = corte < 0 ? QString() : r.left(corte);
    materno = r.mid(corte + 1);
}

QString RegistroDeudor::Revisa(const DatosDeudor &d) {
    if (d.numero <= 0) return QStringLiteral("Debe capturar el número del deudor");
    if (d.tipoPersona != QLatin1String("Física") && d.tipoPersona != QLatin1String("Moral"))
        return QStringLiteral("Debe seleccionar un tipo de contribuyente para el proveedor");
    // The trim is needed because three empty name parts still join into two blanks, which would
    // pass as a name.
    if (NombreCompleto(d).trimmed().isEmpty()) return QStringLiteral("Registre el nombre del proveedor");
    return {};
}

int RegistroDeudor::Guarda(int idCtaMayor, int idMoneda, const DatosDeudor &d) {
    Mensaje.clear();
    const QString nombre = NombreCompleto(d);
    const QString rfc = RFCGuardado(d.rfc, d.tipoPersona);
    const QString estado = LugarGuardado(d.estado);
    const QString pais = LugarGuardado(d.pais);
    // The RFC record, the subaccount and its details stand or fall together:
    // a refused step must not leave an account without details.
    qv::db::Transaction unidad(func->Conexion());
    try {
        // Stays 0 when no RFC was typed; the details are then stored with that 0 and no RFC record
        // is created.
        int idRFC = 0;
        if (!rfc.trimmed().isEmpty()) {
            qv::db::Query &q = qry->RFC;
            // The query object belongs to qry and outlives this call, so it is closed before
            // binding and again once the id has been read.
            q.close();
            q.bind(QStringLiteral("pRFC"), rfc);
            q.open();
            idRFC = q.eof() ? 0 : q.field(QStringLiteral("idrfc")).asInteger();
            q.close();
            // An RFC already on record is reused as it is: the name and address captured here go
            // to the debtor's details and do not update that record.
            if (idRFC <= 0) {
                idRFC = func->AltaRFC(rfc, nombre, d.tipoPersona, d.domicilio, d.numExterior, d.numInterior, d.colonia,
                                      d.codigoPostal, d.localidad, estado, pais, false, false);
                if (idRFC < 1) {
                    Mensaje = func->MensajeError;
                    return 0;
                }
            }
        }
        // The subaccount comes before the details because they are keyed by its id. Each refusal
        // from here on returns without reaching commit, which is what keeps an RFC record created
        // above from staying alone.
        const int idCuenta = func->AltaSubCtas(idCtaMayor, d.numero, nombre, false, false, false, false);
        if (idCuenta <= 0) {
            Mensaje = func->MensajeError;
            return 0;
        }
        Tfunc::CuentaDetalle c;
        c.idCuentaContable = idCuenta;
        c.idMoneda = idMoneda;
        PonNombres(d, c);
        c.numero = d.numero;
        c.tipoPersona = d.tipoPersona;
        c.idRFC = idRFC;
        c.tieneSucursales = d.tieneSucursales;
        c.esMatriz = true;  // a new subaccount is its own head office
        c.domicilio = d.domicilio;
        c.numExterior = d.numExterior;
        c.numInterior = d.numInterior;
        c.colonia = d.colonia;
        c.codigoPostal = d.codigoPostal;
        c.localidad = d.localidad;
        c.estado = estado;
        c.pais = pais;
        c.telefono1 = d.telefono1;
        c.telefono2 = d.telefono2;
        c.telefono3 = d.telefono3;
        c.email = d.email;
        c.usuario = dbmAdministrativo->NomUsuario;
        if (func->AltaCuentasDetalles(c) <= 0) {
            Mensaje = func->MensajeError;
            return 0;
        }
        unidad.commit();
        return idCuenta;
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        return 0;
    }
}

QString RegistroDeudor::LugarGuardado(const QString &elegido) {
    // Difiere applies this same default, so an empty choice does not count as a change against a
    // stored "Mexico".
    return elegido.isEmpty() ? QStringLiteral("Mexico") : elegido;
}

void RegistroDeudor::PonNombres(const DatosDeudor &d, Tfunc::CuentaDetalle &c) {
    if (d.tipoPersona == QLatin1String("Moral")) {
        // c.nombre is not touched here. In Difiere, where c starts as a copy of the stored
        // details, it therefore compares equal for a moral person.
        PartesRazonSocial(d.razonSocial, c.paterno, c.materno);
    } else {
        c.paterno = d.paterno.trimmed();
        c.materno = d.materno.trimmed();
        c.nombre = d.nombres.trimmed();
    }
    c.nomCompleto = NombreCompleto(d);
}

// Fills g only when a row is found; on false it keeps what it held. Database errors are not caught
// here and reach the caller.
bool RegistroDeudor::Existente(int idCtaMayor, int idMoneda, int numero, Guardado &g) {
    qv::db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT * FROM vista_cuentas_contables WHERE idctamayor = :m AND idempresa = :e "
                                   "AND idsucursal = :s AND idmoneda = :mo AND posicion = :p"));
    q.bind(QStringLiteral("m"), idCtaMayor);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("mo"), idMoneda);
    q.bind(QStringLiteral("p"), numero);
    q.open();
    if (q.eof()) return false;
    const auto t = [&q](const char *c) { return q.field(QLatin1String(c)).asString(); };
    const auto m = [&q](const char *c) { return q.field(QLatin1String(c)).asCurrency(); };
    Tfunc::CuentaDetalle &c = g.detalle;
    // Starts from a blank record so that nothing from an earlier lookup in the same g survives.
    c = Tfunc::CuentaDetalle();
    c.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
    c.idMoneda = q.field(QStringLiteral("idmoneda")).asInteger();
    c.paterno = t("paterno");
    c.materno = t("materno");
    c.nombre = t("nombre");
    c.nomCompleto = t("nomcompleto");
    c.numero = q.field(QStringLiteral("numero")).asInteger();
    c.tipoPersona = t("tipopersona");
    c.idRFC = q.field(QStringLiteral("idrfc")).asInteger();
    c.tieneSucursales = q.field(QStringLiteral("tienesucursales")).asBoolean();
    c.esMatriz = q.field(QStringLiteral("esmatriz")).asBoolean();
    c.domicilio = t("domicilio");
    c.numExterior = t("numexterior");
    c.numInterior = t("numinterior");
    c.colonia = t("colonia");
    c.codigoPostal = q.field(QStringLiteral("codigopostal")).asInteger();
    c.localidad = t("localidad");
    c.estado = t("estado");
    c.pais = t("pais");
    c.telefono1 = t("telefono1");
    c.telefono2 = t("telefono2");
    c.telefono3 = t("telefono3");
    c.email = t("email");
    // The capture has no payment conditions or esMedico. They are read so that Corregida can carry
    // them through a correction, which replaces the whole details row; a column left out here
    // would be lost on that write.
    c.diasCondPago = m("diascondpago");
    c.diasCondEntrega = m("diascondentrega");
    c.diasProntoPago = m("diasprontopago");
    c.descProntoPago = m("descprontopago");
    c.esMedico = q.field(QStringLiteral("esmedico")).asBoolean();
    g.rfc = t("rfc");
    return true;
}

bool RegistroDeudor::Difiere(const Guardado &g, const DatosDeudor &d) {
    const Tfunc::CuentaDetalle &s = g.detalle;
    // Working on a copy of the stored details lets the capture's names be cut and joined as a save
    // would do before comparing. The RFCs are compared trimmed, so a moral person's leading blank
    // makes no difference.
    Tfunc::CuentaDetalle n = s;
    PonNombres(d, n);
    return d.tipoPersona != s.tipoPersona || n.paterno != s.paterno || n.materno != s.materno || n.nombre != s.nombre ||
           n.nomCompleto != s.nomCompleto || RFCGuardado(d.rfc, d.tipoPersona).trimmed() != g.rfc.trimmed() ||
           d.tieneSucursales != s.tieneSucursales || d.esMatriz != s.esMatriz || d.domicilio != s.domicilio ||
           d.numExterior != s.numExterior || d.numInterior != s.numInterior || d.colonia != s.colonia ||
           d.codigoPostal != s.codigoPostal || d.localidad != s.localidad || LugarGuardado(d.estado) != s.estado ||
           LugarGuardado(d.pais) != s.pais || d.telefono1 != s.telefono1 || d.telefono2 != s.telefono2 ||
           d.telefono3 != s.telefono3 || d.email != s.email;
}

Tfunc::CuentaDetalle RegistroDeudor::Corregida(const Tfunc::CuentaDetalle &guardada, const DatosDeudor &d) {
    // Starting from the stored record is what preserves the fields not assigned below, among them
    // the account id, currency and payment conditions.
    Tfunc::CuentaDetalle c = guardada;
    PonNombres(d, c);
    c.numero = d.numero;
    c.domicilio = d.domicilio;
    c.numExterior = d.numExterior;
    c.numInterior = d.numInterior;
    c.colonia = d.colonia;
    c.codigoPostal = d.codigoPostal;
    c.localidad = d.localidad;
    c.telefono1 = d.telefono1;
    c.telefono2 = d.telefono2;
    c.telefono3 = d.telefono3;
    c.email = d.email;
    c.usuario = dbmAdministrativo->NomUsuario;
    return c;
}

// Writes c as given, so it must be a complete record such as Corregida returns, not just the
// changed fields.
bool RegistroDeudor::Corrige(const Tfunc::CuentaDetalle &c) {
    Mensaje.clear();
    // The details are replaced whole: the old row goes only with the new.
    qv::db::Transaction unidad(func->Conexion());
    try {
        if (func->AltaCuentasDetalles(c) < 0) {
            Mensaje = func->MensajeError;
            return false;
        }
        unidad.commit();
        return true;
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text();
        return false;
    }
}
