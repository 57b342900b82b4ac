/*
 * Gives the tax queries the SQL that matches the engine their connection now reaches. All the
 * texts come from one set, picked once by engine, and each is copied into the query that bears the
 * same name. Nothing is bound or opened here; that is left to whoever runs a query.
 */
#include "data/Tconta.h"

#include "database/procedures/ConsultasImpuestos.h"

// The monthly amounts of the tax computations (ISR, IETU, IVA), whose texts
// the tax procedures share.
void Tconta::preparaImpuestos() {
    // The engine is asked of the connection itself, so the texts follow the connection's present
    // engine rather than the one remembered in motor_.
    const qv::procedures::consultas::SqlImpuestos &s = qv::procedures::consultas::impuestos(cnn_.engine());
    ActivoPag.setSql(s.ActivoPag);
    AnticipoCte.setSql(s.AnticipoCte);
    AnticipoCteEdoCta.setSql(s.AnticipoCteEdoCta);
    AnticiposProv.setSql(s.AnticiposProv);
    AnticiposProvEdoCta.setSql(s.AnticiposProvEdoCta);
    ChequesEdoCtaSinAnti.setSql(s.ChequesEdoCtaSinAnti);
    DeducPag.setSql(s.DeducPag);
    DepContablesXMes.setSql(s.DepContablesXMes);
    DevolucionesVta.setSql(s.DevolucionesVta);
    GanPerCambCHGira.setSql(s.GanPerCambCHGira);
    GanPerCambEdoCta.setSql(s.GanPerCambEdoCta);
    // This query and the next are declared with the financial statements but take their text here.
    IngresosMayMes.setSql(s.IngresosMayMes);
    IngresosFacMes.setSql(s.IngresosFacMes);
    ISPTCredito.setSql(s.ISPTCredito);
    IVARecMes.setSql(s.IVARecMes);
    ImporteEdoCta.setSql(s.ImporteEdoCta);
    ImporteEdoCtaporCta.setSql(s.ImporteEdoCtaporCta);
    IngCobCtas.setSql(s.IngCobCtas);
    IngresoEdoCta.setSql(s.IngresoEdoCta);
    IngresosCHGirado.setSql(s.IngresosCHGirado);
    IngresosCobExe.setSql(s.IngresosCobExe);
    IngresosCobGravPorc.setSql(s.IngresosCobGravPorc);
    IngresosCobMes.setSql(s.IngresosCobMes);
    MasIng.setSql(s.MasIng);
    MenosIng.setSql(s.MenosIng);
    MercPag.setSql(s.MercPag);
    MercDeducPag.setSql(s.MercDeducPag);
    PagosProvISRPagMes.setSql(s.PagosProvISRPagMes);
    PagosProvPag.setSql(s.PagosProvPag);
    SSInfoPagXMes.setSql(s.SSInfoPagXMes);
    SubsidioNomMes.setSql(s.SubsidioNomMes);
    SueldosPagXMes.setSql(s.SueldosPagXMes);
}
