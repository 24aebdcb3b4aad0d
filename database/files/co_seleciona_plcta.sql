-- The chart of accounts a company uses in a year: its latest EMPRESAS_ANUAL
-- row not after the year (of its lowest establishment code when several),
-- and the highest level of that chart's accounts (the analytic level).
-- Without such a row every output is null.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE CO_SELECIONA_PLCTA (
    IN_ID_EMPRESA SMALLINT,
    IN_ANO SMALLINT)
RETURNS (
    OUT_ID_FILIAL SMALLINT,
    OUT_ID_PLANO_CTA SMALLINT,
    OUT_NIVEL_A SMALLINT)
AS
BEGIN
    OUT_ID_FILIAL = NULL;
    OUT_ID_PLANO_CTA = NULL;
    OUT_NIVEL_A = NULL;
    SELECT FIRST 1 EA.ID_FILIAL, EA.ID_PLANO_CTA
      FROM EMPRESAS_ANUAL EA
      JOIN FILIAIS F ON F.ID_FILIAL = EA.ID_FILIAL AND F.ID_EMPRESA = EA.ID_EMPRESA
     WHERE EA.ID_EMPRESA = :IN_ID_EMPRESA
       AND EA.ANO <= :IN_ANO
     ORDER BY EA.ANO DESC, F.COD_FILIAL
      INTO :OUT_ID_FILIAL, :OUT_ID_PLANO_CTA;
    IF (OUT_ID_PLANO_CTA IS NOT NULL) THEN
        SELECT MAX(NIVEL) FROM CO_PLANO_CONTAS WHERE ID_PLANO_CTA = :OUT_ID_PLANO_CTA INTO :OUT_NIVEL_A;
    SUSPEND;
END^

SET TERM ; ^
