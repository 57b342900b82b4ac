#pragma once

#include <QString>

// What the carta porte catalogue dialogs hand back as they close, each to the
// window that opened it with its caller key ("Alta Guia V33" the waybill,
// "FacturaElec3" the invoice).  The dialogs live with the waybill; the
// windows implement these interfaces, so a new caller adds itself without
// the dialogs knowing it.

// The transport figure chosen or saved: its id in vista_figuras_transporte;
// 0 when nothing was chosen (the caller empties its operator) and
// `guardada` false when a registration closed without saving (the caller
// keeps its operator).
struct FiguraDevuelta {
    QString origen;
    int idFigura = 0;
    bool guardada = true;
};
class ReceptorFigura {
public:
    virtual ~ReceptorFigura() = default;
    virtual void RecibeFigura(const FiguraDevuelta &figura) = 0;
};

// The goods-key search changed the company's carta porte goods keys: the
// caller refills its goods lists and, when `clave` is not blank, selects it.
class ReceptorClaveProdServCP {
public:
    virtual ~ReceptorClaveProdServCP() = default;
    virtual void RecibeClaveProdServCP(const QString &origen, const QString &clave) = 0;
};

// A truck or trailer registered or changed ("Camión" or "Remolque"): the
// caller refills its lists of that kind and selects the record's id.
struct CamionRemDevuelto {
    QString origen, tipoRegistro;
    int idCamionRem = 0;
};
class ReceptorCamionRemCP {
public:
    virtual ~ReceptorCamionRemCP() = default;
    virtual void RecibeCamionRemCP(const CamionRemDevuelto &registro) = 0;
};
