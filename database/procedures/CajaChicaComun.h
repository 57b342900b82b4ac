#pragma once

// Helpers of the petty-cash, expense, tax and declaration procedures.
#include "database/procedures/ContabilidadComun.h"

namespace qv::procedures::cajaimpuestos {

// A receipt line of a petty-cash voucher or of a cheque's expense: its amounts
// and taxes, the accounts they post to and the CFDI that backs them. The
// parent and the line number come first, what each kind adds before the user.
inline std::vector<db::ProcParam> parametrosComprobante(const char *documento, const char *numero,
                                                        db::ProcParam propio) {
    using K = db::ParamKind;
    return {{documento, K::Integer},
            {numero, K::Integer},
            {"pDescripcion", K::Text},
            {"pImporte", K::Currency},
            {"pImporteDescto", K::Currency},
            {"pSubtotal", K::Currency},
            {"pPorcentajeIVA", K::Currency},
            {"pIVA", K::Currency},
            {"pSubtotalAntRet", K::Currency},
            {"pTieneRetenciones", K::Boolean},
            {"pPorcentajeRetIVA", K::Currency},
            {"pPorcentajeRetISR", K::Currency},
            {"pRetIVA", K::Currency},
            {"pRetISR", K::Currency},
            {"pTotal", K::Currency},
            {"pIDRFC", K::Integer},
            {"pIDCuentaContable", K::Integer},
            {"pIDCuentaIVA", K::Integer},
            {"pIDCuentaRetIVA", K::Integer},
            {"pIDCuentaRetISR", K::Integer},
            {"pPorcIEPS", K::Float},
            {"pIEPS", K::Currency},
            {"pSerie", K::Text},
            {"pUUID", K::Text},
            std::move(propio),
            {"pUsuario", K::Text}};
}

// The same line's columns (the two tables name the IEPS rate differently),
// after the ones the caller gives for the parent, the number and its own.
inline conta::Fila filaComprobante(db::ProcContext &ctx, const char *columnaIEPS,
                                   std::initializer_list<conta::Valor> propias) {
    conta::Fila fila = conta::filaDe(ctx, propias);
    const conta::Fila comunes = conta::filaDe(ctx, {{"descripcion", "pDescripcion"},
                                                    {"importe", "pImporte"},
                                                    {"importedescto", "pImporteDescto"},
                                                    {"subtotal", "pSubtotal"},
                                                    {"porcentajeiva", "pPorcentajeIVA"},
                                                    {"iva", "pIVA"},
                                                    {"subtotalantret", "pSubtotalAntRet"},
                                                    {"tieneretenciones", "pTieneRetenciones"},
                                                    {"porcentajeretiva", "pPorcentajeRetIVA"},
                                                    {"porcentajeretisr", "pPorcentajeRetISR"},
                                                    {"retiva", "pRetIVA"},
                                                    {"retisr", "pRetISR"},
                                                    {"total", "pTotal"},
                                                    {"idrfc", "pIDRFC"},
                                                    {"idcuentacontable", "pIDCuentaContable"},
                                                    {"idcuentaiva", "pIDCuentaIVA"},
                                                    {"idcuentaretiva", "pIDCuentaRetIVA"},
                                                    {"idcuentaretisr", "pIDCuentaRetISR"},
                                                    {columnaIEPS, "pPorcIEPS"},
                                                    {"ieps", "pIEPS"},
                                                    {"serie", "pSerie"},
                                                    {"uuid", "pUUID"}});
    fila.insert(fila.end(), comunes.begin(), comunes.end());
    return fila;
}

// Registration of each group.
void registraCajaChica();
void registraGastos();
void registraImpuestos();
void registraDeclaraciones();

}  // namespace qv::procedures::cajaimpuestos
