-- Spreads an amount written for a rubric into the bases its incidences name
-- (a deduction enters negated). Every base is written through the writer
-- with reference 0, the rubric's code as origin and the same day and hour
-- values; the FGTS deposit (906, 907, 908) is the amount at the employee's
-- FGTS rate, truncated to cents, with the rate as reference. Nothing is done
-- for a base rubric (type B).
--
-- Monthly salary (rubric 1) with family-allowance incidence enters 961 as
-- the full month's salary (day value x days of the month), once: when the
-- row of rubric 1 turns from zero to an amount, and leaves it when it turns
-- back to zero; rewriting it with another amount moves nothing.
--
-- The rules live in FO_SP_GRAVA_TOTAIS_BASES, which the writer calls for
-- the totals and the bases of every write; this is its bases alone.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_BASE (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_EVENTO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_VALOR MOEDA,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
AS
BEGIN
    EXECUTE PROCEDURE FO_SP_GRAVA_TOTAIS_BASES(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_EVENTO, :IN_MES, :IN_ANO,
        :IN_VALOR, :IN_DIA, :IN_HORA, 0, 1);
END^

SET TERM ; ^
