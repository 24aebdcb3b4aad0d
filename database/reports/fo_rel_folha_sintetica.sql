-- The lines of the synthetic payroll sheet of a run: every calculated
-- rubric of the batch's employees for the movement and month, with its
-- class ("1Credito", "2Debito", "3Total", "4Informacao", "5Base"; "L"
-- appended to manual entries when IN_MOSTRAMANUAL is 1), its reference (0
-- when the rubric does not show it on the sheet) and the employee's
-- department at the month's end. The run's earlier lines are replaced.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_REL_FOLHA_SINTETICA (
    IN_ID_REL_FOLHA_SINTETICO INTEGER,
    IN_ID_CALCULAR INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_MOVIMENTO SMALLINT,
    IN_MOSTRAMANUAL SMALLINT)
AS
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VULTIMO DATE;
BEGIN
    DELETE FROM FO_TEMP_REL_FOLHA_SINTETICO WHERE ID_FO_REL_FOLHA_SINTETICO = :IN_ID_REL_FOLHA_SINTETICO;
    VDATA = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    SELECT ULTIMO_DIA FROM FU_DATA(:VDATA) INTO VULTIMO;

    INSERT INTO FO_TEMP_REL_FOLHA_SINTETICO (ID_FO_REL_FOLHA_SINTETICO, ID_EVENTO, DESC_EVENTO, REFERENCIA, VALOR,
                                             TIPO_EVENTO, DEPARTAMENTO, ID_FUNCIONARIO)
    SELECT :IN_ID_REL_FOLHA_SINTETICO, EC.PROCOD, E.PRONOM,
           IIF(E.REF_SINTETICO = 0, 0, EC.REFERENCIA), EC.VALOR,
           TRIM(TRIM(CASE
               WHEN E.TIPO = 'C' THEN '1Credito'
               WHEN E.TIPO = 'D' THEN '2Debito'
               WHEN E.TIPO IN ('TC', 'TD', 'T') THEN '3Total'
               WHEN E.TIPO IN ('I', 'IC', 'ID') THEN '4Informacao'
               ELSE '5Base'
           END) || IIF(EC.LANCAMENTO = 1 AND :IN_MOSTRAMANUAL = 1, 'L', ' ')),
           D.OUT_DEPARTAMENTO, EC.ID_FUNCIONARIO
      FROM FO_CALCULAR C
      JOIN FO_EVENTOS_CALCULADOS EC ON EC.ID_FUNCIONARIO = C.ID_FUNCIONARIO
      JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = EC.ID_FO_EVENTOS
      LEFT JOIN FO_SEL_DEPARTAMENTO(EC.ID_FUNCIONARIO, :VULTIMO) D ON 1 = 1
     WHERE C.ID_FO_CALCULAR = :IN_ID_CALCULAR
       AND EC.ANO = :IN_ANO AND EC.MES = :IN_MES
       AND EC.MOVIMENTO = :IN_MOVIMENTO
       AND EC.DATA = :VDATA;
END^

SET TERM ; ^
