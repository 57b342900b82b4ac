/*
 * Turns the grid on screen into a printable report and an Excel sheet. For preview, printing and
 * PDF, reporte() copies a template, adds a heading and a detail band shaped after the visible
 * columns, and loads the data rows into datos_. The resulting report points at datos_, so this
 * object must live as long as the report is used, and each call rebuilds both. Excel export skips
 * the template and hands the model's texts and fills straight to the exporter. Bold type and cell
 * borders travel as extra marker columns beside the texts.
 */
#include "platform/sheet/ReporteRejilla.h"

#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TemplatePath.h"
#include "platform/sheet/ExcelExport.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"

#include <QBrush>
#include <QDate>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

namespace {
constexpr double kAltoRenglon = 3.6;   // mm per printed line
constexpr double kAnchoPlantilla = 196; // printable width the template's title band is drawn for
const QString kNegrita = QStringLiteral("_negrita");
// Cell sides, as the report windows give them.
constexpr int kArriba = 1, kIzquierda = 2, kDerecha = 4, kAbajo = 8;

// The hidden column that marks one side of one cell of a printed row.
QString columnaLado(int col, int lado) {
    // Column 3 with side 4 gives "_borde3_4"; the prefix keeps it apart from the text columns,
    // named "c3".
    return QStringLiteral("_borde%1_%2").arg(col).arg(lado);
}

// One side of a cell `w` wide and `h` high at `x`, as a line of the band.
qv::report::Element ladoCelda(int lado, double x, double w, double h) {
    // A side is a line with no width or no height. For x 10, w 30 and h 3.6, the right side stands
    // at x 40 with height 3.6, and the bottom one lies at y 3.6 with width 30.
    qv::report::Element e;
    e.kind = qv::report::Element::Kind::Line;
    e.x = lado == kDerecha ? x + w : x;
    e.y = lado == kAbajo ? h : 0;
    e.w = lado == kIzquierda || lado == kDerecha ? 0 : w;
    e.h = lado == kIzquierda || lado == kDerecha ? h : 0;
    return e;
}
}  // namespace

namespace {
QString texto(const QTableView &grid, int col, int fila) {
    const QAbstractItemModel *m = grid.model();
    return m ? m->index(fila, col).data().toString() : QString();
}
}  // namespace

ReporteRejilla::ReporteRejilla(const QTableView &grid, int filasFijas, const QStringList &titulos, bool horizontal)
    : grid_(grid), filasFijas_(filasFijas), titulos_(titulos), horizontal_(horizontal) {}

QString ReporteRejilla::celda(int col, int fila) const { return texto(grid_, col, fila); }

QString ReporteRejilla::lineaFechaImpresion(const QDate &hoy) {
    return QStringLiteral("Fecha de impresión         ") + hoy.toString(QStringLiteral("dd/MM/yyyy"));
}

// Rebuilds the report from the grid's present state, so changed column widths, hidden columns or
// texts show on the next call. The reference returned is to a member that the next call replaces.
const qv::report::Report &ReporteRejilla::reporte() {
    using namespace qv::report;
    auto base = ReportTemplate::load(templatePath(QStringLiteral("ListadoRejilla")));
    // A copy of its own, since orientation, margins and bands are changed below and the loaded
    // template should stay as it was.
    auto t = std::make_shared<ReportTemplate>(*base);
    t->orientation = horizontal_ ? QPageLayout::Landscape : QPageLayout::Portrait;
    // A negative margin means the template's own.
    if (margenIzquierdo >= 0) t->margins.setLeft(margenIzquierdo);
    const QSizeF hoja = t->pageSize.size(QPageSize::Millimeter);
    // The page size is given upright, so a landscape sheet is as wide as that size is high. A
    // 279.4 mm height with margins of 10 mm on both sides leaves 259.4 mm, and the title band is
    // stretched by 259.4 / 196, about 1.32.
    const double ancho = (horizontal_ ? hoja.height() : hoja.width()) - t->margins.left() - t->margins.right();
    PageSection &seccion = t->sections.first();
    // The title band was drawn for a portrait letter sheet: stretch it.
    for (Band &b : seccion.bands)
        for (Element &e : b.elements) {
            e.x *= ancho / kAnchoPlantilla;
            e.w *= ancho / kAnchoPlantilla;
        }

    // The visible columns share the width as they share it on screen.
    const int nColumnas = grid_.model() ? grid_.model()->columnCount() : 0;
    const int renglones = grid_.model() ? grid_.model()->rowCount() : 0;
    QList<int> cols;
    double pixeles = 0;
    for (int c = 0; c < nColumnas; ++c)
        if (!grid_.isColumnHidden(c) && grid_.columnWidth(c) > 0) {
            cols << c;
            pixeles += grid_.columnWidth(c);
        }
    // The last fixed row supplies the headings, and fixed rows above it are not printed. Without
    // fixed rows this is -1 and the headings stay empty unless the callback gives them. The local
    // name hides the member function object, hence the `this->` below.
    const int encabezado = filasFijas_ - 1;
    Band columnas;
    columnas.kind = Band::Kind::Header;
    Band detalle;
    detalle.kind = Band::Kind::Detail;
    detalle.connection = QStringLiteral("rejilla");
    QList<Column> columnasDatos;
    double x = 0;
    double altoEncabezado = kAltoRenglon;
    for (int c : cols) {
        // Columns of 100 and 300 pixels on a width of 196 mm get 49 and 147 mm.
        const double w = pixeles > 0 ? ancho * grid_.columnWidth(c) / pixeles : 0;
        const QString nombre = QStringLiteral("c%1").arg(c);
        columnasDatos << Column{nombre, DataType::String, 16};
        Element h;
        h.kind = Element::Kind::Text;
        // Half a millimetre is left free on each side, so texts of neighbouring columns do not
        // touch.
        h.x = x + 0.5;
        h.w = w - 1;
        h.h = kAltoRenglon;
        h.font = QStringLiteral("encabezado");
        h.text = this->encabezado ? this->encabezado(c) : encabezado >= 0 ? celda(c, encabezado) : QString();
        // Only the opening signs are doubled: "Saldo [USD]" becomes "Saldo [[USD]". Data texts
        // need no such step, as they arrive as field values.
        h.text.replace(u'[', QStringLiteral("[[")).replace(u'{', QStringLiteral("{{"));
        h.align = Qt::AlignHCenter | Qt::AlignTop;
        h.wrap = true;
        h.stretch = true;
        columnas.elements << h;
        // Two fields share the same place, one plain and one bold; the row's mark in kNegrita
        // picks which of them prints.
        for (bool bold : {false, true}) {
            Element d;
            d.kind = Element::Kind::Field;
            d.column = nombre;
            d.x = x + 0.5;
            d.w = w - 1;
            d.h = kAltoRenglon;
            d.wrap = true;
            d.stretch = true;
            d.font = bold ? QStringLiteral("negrita") : QString();
            (bold ? d.when : d.unless) = kNegrita;
            detalle.elements << d;
        }
        x += w;
        // Only written line breaks count here, not wrapping. A heading of two lines takes 7.2 mm,
        // and the band 8 mm with the 0.8 added below.
        altoEncabezado = std::max(altoEncabezado, kAltoRenglon * (1 + int(h.text.count(u'\n'))));
    }
    columnas.height = altoEncabezado + 0.8;
    if (bordes) {
        // The sides the grid's print rule gives each heading cell and, per
        // data row, each cell (drawn when the row's side column is marked).
        double xb = 0;
        for (int i = 0; i < cols.size(); ++i) {
            const int c = cols[i];
            const double w = pixeles > 0 ? ancho * grid_.columnWidth(c) / pixeles : 0;
            const int ladosEncabezado = encabezado >= 0 ? bordes(c, encabezado) : 0;
            for (int lado : {kArriba, kIzquierda, kDerecha, kAbajo}) {
                // Heading sides are settled now and added only where wanted. Detail sides are
                // added for every cell, because each row decides through its marker column whether
                // they show. The heading lines need the final band height, which is set above.
                if (ladosEncabezado & lado) columnas.elements << ladoCelda(lado, xb, w, columnas.height);
                Element e = ladoCelda(lado, xb, w, kAltoRenglon);
                e.when = columnaLado(c, lado);
                detalle.elements << e;
            }
            xb += w;
        }
    } else {
        Element linea;
        linea.kind = Element::Kind::Line;
        linea.y = columnas.height - 0.3;
        linea.w = ancho;
        columnas.elements << linea;
        // The list holds copies, so the same element can be moved to the top edge and added again.
        linea.y = 0;
        columnas.elements << linea;
    }
    detalle.height = kAltoRenglon;
    // Copies the heading band, so elements added to `columnas` after this point would not be
    // printed; the same holds for `detalle` once it is in the section.
    detalle.columnHeader = std::make_shared<Band>(columnas);
    seccion.bands << detalle;
    columnasDatos << Column{kNegrita, DataType::String, 1};
    if (bordes)
        for (int c : cols)
            for (int lado : {kArriba, kIzquierda, kDerecha, kAbajo})
                columnasDatos << Column{columnaLado(c, lado), DataType::String, 1};

    // Starts from an empty table, or a second preview would list the rows twice.
    datos_ = TableConnection();
    datos_.setColumns(columnasDatos);
    for (int r = filasFijas_; r < renglones; ++r) {
        QStringList fila;
        for (int c : cols) fila << celda(c, r);
        // Values must follow the order in which the columns were declared: the texts, then the
        // bold mark, then four sides per column. A change in one list has to be made in the other.
        fila << (negrita && negrita(r) ? QStringLiteral("1") : QString());
        if (bordes)
            for (int c : cols) {
                const int lados = bordes(c, r);
                for (int lado : {kArriba, kIzquierda, kDerecha, kAbajo})
                    fila << ((lados & lado) ? QStringLiteral("1") : QString());
            }
        datos_.addRow(fila);
    }
    reporte_ = Report(t);
    // Missing titles are set to empty text, and titles past the fourth are ignored.
    for (int i = 0; i < 4; ++i)
        reporte_.setParameter(QStringLiteral("Titulo%1").arg(i + 1), i < titulos_.size() ? titulos_[i] : QString());
    // The name must equal the detail band's connection, which is how that band finds its rows.
    reporte_.setConnection(QStringLiteral("rejilla"), &datos_);
    return reporte_;
}

void ReporteRejilla::vistaPrevia(QWidget *parent) { reporte().preview(parent); }

void ReporteRejilla::imprime(QWidget *parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, parent);
    if (qv::ui::showModal(dlg) != QDialog::Accepted) return;
    // Built only after the dialog is accepted, so cancelling costs no pass over the grid.
    reporte().print(printer);
}

// The second title goes along with the file name, as empty text when there are fewer than two.
void ReporteRejilla::exportaPdf(const QString &archivo) { reporte().exportPdf(archivo, titulos_.value(1)); }

void ReporteRejilla::exportaExcel(const QTableView &grid, const QString &archivo, const QSet<int> &columnasImporte) {
    using namespace qv::report;
    const int columnas = grid.model() ? grid.model()->columnCount() : 0;
    const int renglones = grid.model() ? grid.model()->rowCount() : 0;
    TableConnection datos;
    QList<Column> cols;
    // Row 0 names the columns and the data starts at row 1, whatever number of fixed rows the grid
    // has. Hidden columns are exported too, unlike in the printed report.
    for (int c = 0; c < columnas; ++c)
        cols << Column{texto(grid, c, 0), columnasImporte.contains(c) ? DataType::Currency : DataType::String, 16};
    datos.setColumns(cols);
    for (int r = 1; r < renglones; ++r) {
        QStringList fila;
        for (int c = 0; c < columnas; ++c) fila << texto(grid, c, r);
        datos.addRow(fila);
    }
    // The cells keep the fills the grid shows (the painted title rows).
    const QAbstractItemModel *m = grid.model();
    qv::sheet::exportarExcel(archivo, datos, QString(), [m](int fila, int columna) {
        const QVariant v = m ? m->index(fila, columna).data(Qt::BackgroundRole) : QVariant();
        // Models may answer the background role with a brush or a plain colour, as ModeloRejilla
        // does; anything else gives an invalid colour, meaning no fill.
        if (v.typeId() == QMetaType::QBrush) return v.value<QBrush>().color();
        return v.typeId() == QMetaType::QColor ? v.value<QColor>() : QColor();
    });
}

QString ReporteRejilla::archivoParaGuardar(QWidget *parent, const QString &propuesto, const QString &filtro,
                                           const QString &extension) {
    QFileDialog dlg(parent);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setNameFilter(filtro);
    // Adds the extension when the typed name has none.
    dlg.setDefaultSuffix(extension);
    dlg.selectFile(propuesto);
    // Cancelling gives a null string, which callers must check before writing.
    if (qv::ui::showModal(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
    return dlg.selectedFiles().first();
}

// Only a ReportError becomes a message, and the rest of the step is then skipped; other exceptions
// pass on to the caller.
void ReporteRejilla::conAviso(const std::function<void()> &paso) {
    try {
        paso();
    } catch (const qv::report::ReportError &e) {
        qv::ui::message(e.message(), qv::ui::Icon::Error);
    }
}
