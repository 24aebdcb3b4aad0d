-- The clean-up every calculation runs last for an employee, movement and
-- month: negative rows go (the totals stay, and are then recomputed from the
-- rows left, so that 903, 904 and 905 add up), and the bases that do not
-- apply to this calculation go:
--   918 unless a vacation; 928 and 929 unless a termination; 961 without
--   family-allowance dependants; 949 and 950 for directors, self-employed,
--   cooperative members and interns and in a termination; 960 without
--   overtime (50 to 59); 938 without a salary rubric (1, 2, 9, 62, 63).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_AJUSTA_BASE (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_FERIAS SMALLINT,
    IN_RESCISAO SMALLINT,
    IN_DEPT_SAL_FAMILIA SMALLINT,
    IN_CATEGORIA VARCHAR(3))
AS
DECLARE VARIABLE VPROVENTOS MOEDA;
DECLARE VARIABLE VDESCONTOS MOEDA;
DECLARE VARIABLE VHORA_EXTRA SMALLINT;
DECLARE VARIABLE VSALARIO SMALLINT;
DECLARE VARIABLE VSEM_PROVISAO SMALLINT;
BEGIN
    -- Everything goes in one pass over the employee's rows of the month.
    -- The overtime and salary rubrics are looked for among the rows that
    -- stay, i.e. not negative (a negative one goes with the rest).
    VHORA_EXTRA = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                              WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = :IN_MOVIMENTO
                                AND ANO = :IN_ANO AND MES = :IN_MES AND PROCOD BETWEEN 50 AND 59
                                AND VALOR >= 0), 1, 0);
    -- (the codes of a list by the whole key, here and in the totals' update
    -- below, whatever the statistics say: without them the engine would
    -- read every row of the employee's month)
    VSALARIO = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                           WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = :IN_MOVIMENTO
                             AND ANO = :IN_ANO AND MES = :IN_MES AND PROCOD IN (1, 2, 9, 62, 63)
                             AND VALOR >= 0
                           PLAN (FO_EVENTOS_CALCULADOS INDEX (FO_EVENTOS_CALCULADOS_IDX4))), 1, 0);
    VSEM_PROVISAO = IIF(TRIM(IN_CATEGORIA) IN ('722', '304', '701', '711', '731', '901')
                        OR COALESCE(IN_RESCISAO, 0) <> 0, 1, 0);
    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = :IN_MOVIMENTO
       AND ANO = :IN_ANO AND MES = :IN_MES
       AND (   (VALOR < 0 AND PROCOD NOT IN (903, 904, 905))
            OR (PROCOD = 918 AND COALESCE(:IN_FERIAS, 0) = 0)
            OR (PROCOD IN (928, 929) AND COALESCE(:IN_RESCISAO, 0) = 0)
            OR (PROCOD = 961 AND :IN_DEPT_SAL_FAMILIA = 0)
            OR (PROCOD IN (949, 950) AND :VSEM_PROVISAO = 1)
            OR (PROCOD = 960 AND :VHORA_EXTRA = 0)
            OR (PROCOD = 938 AND :VSALARIO = 0));

    -- totals from the rows left (the employee's rows drive the join: every
    -- row names an existing rubric, and the rubrics of all companies are
    -- never scanned)
    SELECT COALESCE(SUM(IIF(E.TIPO = 'C', C.VALOR, 0)), 0), COALESCE(SUM(IIF(E.TIPO = 'D', C.VALOR, 0)), 0)
      FROM FO_EVENTOS_CALCULADOS C
      LEFT JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
     WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.MOVIMENTO = :IN_MOVIMENTO
       AND C.ANO = :IN_ANO AND C.MES = :IN_MES
       AND E.ACUMULATOTAL = 1
       AND C.PROCOD NOT IN (903, 904, 905)
      INTO VPROVENTOS, VDESCONTOS;
    UPDATE FO_EVENTOS_CALCULADOS
       SET VALOR = CASE PROCOD WHEN 903 THEN :VPROVENTOS
                               WHEN 904 THEN :VDESCONTOS
                               ELSE :VPROVENTOS - :VDESCONTOS END
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = :IN_MOVIMENTO
       AND ANO = :IN_ANO AND MES = :IN_MES
       AND PROCOD IN (903, 904, 905)
       AND VALOR <> CASE PROCOD WHEN 903 THEN :VPROVENTOS
                                WHEN 904 THEN :VDESCONTOS
                                ELSE :VPROVENTOS - :VDESCONTOS END
      PLAN (FO_EVENTOS_CALCULADOS INDEX (FO_EVENTOS_CALCULADOS_IDX4));
END^

SET TERM ; ^
