-- The books: what the month closing records besides its state.

-- @doc When a month was closed and when its closing was last changed (by closing or reopening it again). Written by: stpAltaCierresMes. Read by: the month-closing window.
ALTER TABLE "mes cierres" ADD COLUMN fechacierre TIMESTAMP;
ALTER TABLE "mes cierres" ADD COLUMN fechamodificado TIMESTAMP;
