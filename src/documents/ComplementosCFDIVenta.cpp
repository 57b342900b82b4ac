#include "documents/ComplementosCFDIVenta.h"

#include "cfdi/bindings/CartaPorte31_Obj.h"
#include "cfdi/bindings/ImpuestoLocal_Intf.h"
#include "cfdi/bindings/ImpuestoLocal_Obj.h"
#include "cfdi/bindings/NotariosPublicos_Intf.h"
#include "cfdi/bindings/NotariosPublicos_Obj.h"
#include "data/Tfunc.h"
#include "documents/FormatosFactura.h"
#include "documents/TimbradoCFDI.h"
#include "platform/db/Query.h"

#include <array>

namespace qv::documents {

ImpuestosLocalesCFDI impuestosLocalesDe(const DocumentoVenta &d, const QString &nombreImpuesto) {
    ImpuestosLocalesCFDI il;
    const QString nombre = nombreImpuesto.isEmpty() ? QStringLiteral("IMPUESTO SOBRE NOMINA") : nombreImpuesto;
    for (const LineaDocumento &l : d.lineas) {
        il.totalRetenciones += l.impLocal;
        if (l.impLocal > Currency()) il.retenciones.push_back({nombre, l.porcRetLocal, l.impLocal});
    }
    return il;
}

std::optional<NotariosCFDI> notariosGuardados(qv::db::Connection &c, int idFacturaNotario) {
    const auto lee = [&c, idFacturaNotario](const char *sql) {
        auto q = std::make_unique<qv::db::Query>(c, QString::fromLatin1(sql));
        q->bind(QStringLiteral("n"), idFacturaNotario);
        q->open();
        return q;
    };
    const auto t = [](const qv::db::Query &q, const char *col) {
        return q.field(QString::fromLatin1(col)).asString().trimmed();
    };
    const auto e = [](const qv::db::Query &q, const char *col) { return q.field(QString::fromLatin1(col)).asInteger(); };
    const auto f = lee("SELECT * FROM vista_facturas_notarios WHERE idfacturanotario = :n");
    if (f->eof()) return std::nullopt;
    NotariosCFDI n;
    n.numInstrumento = e(*f, "numinstrumento");
    n.fechaInstrumento = f->field(QStringLiteral("fechafirma")).asDateTime().date();
    n.montoOperacion = f->field(QStringLiteral("montooperacion")).asCurrency();
    n.subtotal = f->field(QStringLiteral("subtotal")).asCurrency();
    n.iva = f->field(QStringLiteral("iva")).asCurrency();
    n.curpNotario = t(*f, "curp");
    n.numNotaria = e(*f, "numnotaria");
    n.entidadNotaria = t(*f, "clave");
    n.adscripcion = func->QuitaSaltosLinea(t(*f, "adscripcion"));
    n.coproSocConyugalE = e(*f, "coprosocconyugale") != 0;
    n.coproSocConyugalA = e(*f, "coprosocconyugala") != 0;
    const auto i = lee("SELECT * FROM vista_facturas_notarios_inmuebles WHERE idfacturanotario = :n "
                       "ORDER BY idfacturanotarioinmueble");
    for (; !i->eof(); i->next())
        n.inmuebles.push_back({t(*i, "tipoinmueble"), t(*i, "calle"), t(*i, "numexterior"), t(*i, "numinterior"),
                               t(*i, "colonia"), t(*i, "localidad"), t(*i, "referencia"), t(*i, "municipio"),
                               t(*i, "clave"), t(*i, "pais"), t(*i, "codigopostal")});
    const std::pair<const char *, std::vector<NotariosCFDI::Persona> *> lados[] = {
        {"SELECT * FROM \"facturas notarios enajenantes\" WHERE idfacturanotario = :n "
         "ORDER BY idfacturanotarioenajenante",
         &n.enajenantes},
        {"SELECT * FROM \"facturas notarios adquirientes\" WHERE idfacturanotario = :n "
         "ORDER BY idfacturanotarioadquiriente",
         &n.adquirientes},
    };
    for (const auto &[sql, personas] : lados)
        for (auto q = lee(sql); !q->eof(); q->next())
            personas->push_back({t(*q, "nombre"), t(*q, "appaterno"), t(*q, "apmaterno"), t(*q, "rfc"), t(*q, "curp"),
                                 q->field(QStringLiteral("porcentaje")).asCurrency()});
    return n;
}

std::optional<ComplementosCFDIVenta> complementosCFDIVenta(qv::db::Connection &c, const DocumentoVenta &d,
                                                          const OpcionesComplementosVenta &o, QString *error) {
    ComplementosCFDIVenta r;
    const bool v40 = d.version.trimmed() != QLatin1String("3.3");
    if (!v40) {
        if (d.idDocumento > 0 && d.complementos.idNotarios > 0)
            r.notarios = notariosGuardados(c, d.complementos.idNotarios);
        return r;
    }
    if (d.complementos.impuestosLocales)
        r.impuestosLocales = impuestosLocalesDe(d, o.nombreImpuestoLocal);
    if (d.idDocumento > 0 && d.complementos.idCartaPorte > 0) {
        QString rechazo;
        r.cartaPorte31 = cartaPorteGuardada(c, d.idDocumento, &rechazo);
        if (!r.cartaPorte31) {
            if (error)
                *error = rechazo.isEmpty() ? QStringLiteral("No se encontró la carta porte guardada con la factura")
                                           : rechazo;
            return std::nullopt;
        }
    }
    return r;
}

void agregaImpuestosLocales(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.impuestosLocales) return;
    const ImpuestosLocalesCFDI &il = *c.impuestosLocales;
    road.AgregarComplemento(cfd, [&il](TCFD &e) {
        auto &holder = ImpuestoLocal_Obj::ImpuestoLocal();
        holder.Nuevo();
        ImpuestoLocal_Intf::TXMLImpuestosLocales *raiz = holder.Complemento;
        // Plain digits with two decimals: no thousands separator.
        raiz->Set_TotaldeRetenciones(il.totalRetenciones.toString(2));
        raiz->Set_TotaldeTraslados(QStringLiteral("0.00"));
        if (il.totalRetenciones > Currency())
            for (const ImpuestosLocalesCFDI::Retencion &r : il.retenciones) {
                ImpuestoLocal_Intf::TXMLRetencionesLocales *ret = raiz->Get_RetencionesLocales()->Add();
                ret->Set_ImpLocRetenido(r.nombre);
                ret->Set_TasadeRetencion(r.tasa.toString(2));
                ret->Set_Importe(r.importe.toString(2));
            }
        holder.AgregarAComprobante(e);
    });
}

void agregaCartaPorte31(TimbradoCFDI &road, TCFD &cfd, const ComplementosCFDIVenta &c) {
    if (!c.cartaPorte31) return;
    const CartaPorteCFDI &cp = *c.cartaPorte31;
    road.AgregarComplemento(cfd, [&cp](TCFD &e) {
        CartaPorte31_Obj::TCartaPorte31 holder;
        llenaCartaPorte31(cp, holder);
        holder.AgregarAComprobante(e);
    });
}

// The builder writes the nodes in the schema's order: properties,
// operation, notary, sellers, buyers.
void agregaNotarios(TimbradoCFDI &road, TCFD &cfd, const NotariosCFDI &n) {
    road.AgregarComplemento(cfd, [&n](TCFD &e) {
        auto &holder = NotariosPublicos_Obj::NotariosPublicos();
        holder.Nuevo();
        NotariosPublicos_Intf::TXMLNotariosPublicos *raiz = holder.Complemento;
        NotariosPublicos_Intf::TXMLDescInmuebles *inmuebles = raiz->Get_DescInmuebles();
        for (const NotariosCFDI::Inmueble &i : n.inmuebles) {
            NotariosPublicos_Intf::TXMLDescInmueble *x = inmuebles->Add();
            x->Set_TipoInmueble(i.tipo);
            x->Set_Calle(i.calle);
            x->Set_NoExterior(i.noExterior);
            x->Set_NoInterior(i.noInterior);
            x->Set_Colonia(i.colonia);
            x->Set_Localidad(i.localidad);
            x->Set_Referencia(i.referencia);
            x->Set_Municipio(i.municipio);
            x->Set_Estado(i.estado);
            x->Set_Pais(i.pais);
            x->Set_CodigoPostal(i.codigoPostal);
        }
        NotariosPublicos_Intf::TXMLDatosOperacion *op = raiz->Get_DatosOperacion();
        op->Set_NumInstrumentoNotarial(n.numInstrumento);
        op->Set_FechaInstNotarial(n.fechaInstrumento.toString(QStringLiteral("yyyy-MM-dd")));
        op->Set_MontoOperacion(plano(n.montoOperacion));
        op->Set_Subtotal(plano(n.subtotal));
        op->Set_IVA(plano(n.iva));
        NotariosPublicos_Intf::TXMLDatosNotario *no = raiz->Get_DatosNotario();
        no->Set_CURP(n.curpNotario);
        no->Set_NumNotaria(n.numNotaria);
        no->Set_EntidadFederativa(n.entidadNotaria);
        no->Set_Adscripcion(n.adscripcion);
        const auto lado = [](auto *l, bool copro, const std::vector<NotariosCFDI::Persona> &personas, auto listaDe,
                             auto unoDe) {
            l->Set_CoproSocConyugalE(copro ? QStringLiteral("Si") : QStringLiteral("No"));
            if (copro) {
                auto *lista = listaDe(l);
                for (const NotariosCFDI::Persona &p : personas) {
                    auto *x = lista->Add();
                    x->Set_Nombre(p.nombre);
                    x->Set_ApellidoPaterno(p.apPaterno);
                    x->Set_ApellidoMaterno(p.apMaterno);
                    x->Set_RFC(p.rfc);
                    x->Set_CURP(p.curp);
                    x->Set_Porcentaje(plano(p.porcentaje));
                }
                return;
            }
            const NotariosCFDI::Persona p = personas.empty() ? NotariosCFDI::Persona{} : personas.front();
            auto *x = unoDe(l);
            x->Set_Nombre(p.nombre);
            x->Set_ApellidoPaterno(p.apPaterno);
            x->Set_ApellidoMaterno(p.apMaterno);
            x->Set_RFC(p.rfc);
            x->Set_CURP(p.curp);
        };
        lado(
            raiz->Get_DatosEnajenante(), n.coproSocConyugalE, n.enajenantes,
            [](auto *l) { return l->Get_DatosEnajenantesCopSC(); }, [](auto *l) { return l->Get_DatosUnEnajenante(); });
        lado(
            raiz->Get_DatosAdquiriente(), n.coproSocConyugalA, n.adquirientes,
            [](auto *l) { return l->Get_DatosAdquirientesCopSC(); }, [](auto *l) { return l->Get_DatosUnAdquiriente(); });
        holder.AgregarAComprobante(e);
    });
}

}  // namespace qv::documents
