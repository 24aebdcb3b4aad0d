-- The INSS stage of a payroll movement (the monthly payroll, both 13th
-- instalments, and later the vacation and termination): the employee's
-- INSS on the base already written in IN_COD_BASE (909 in the month, 916
-- in the 13th), with its contribution salary in IN_COD_SALARIO (923 / 920)
-- and its amount in IN_COD_INSS (501 / 504), both with the base as origin.
--
-- Directors, self-employed and cooperative members (categories 721, 722,
-- 701, 711, 731, 734) pay a flat 11 %, capped at 11 % of the ceiling
-- salary; the others pay by the table in force (FO_SP_VALOR_INSS), except
-- in a termination run (IN_RESCISAO 1), where that procedure computes it.
-- The caller skips this stage when the clerk entered the amount himself.
--
-- The INSS row's history shows what its base is made of: after the rate,
-- "[909] =" and the base's own history (the rubrics that entered it, the
-- salary and the absences 512 and 538 among them), and when the month's
-- salary (rubric 1) is the union's minimum in place of a lower registered
-- one, "Piso da categoria: ..." (at most 100 characters in all).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_INSS_ETAPA (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_CATEGORIA VARCHAR(3),
    IN_COD_BASE INTEGER,
    IN_COD_SALARIO INTEGER,
    IN_COD_INSS INTEGER,
    IN_RESCISAO SMALLINT,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
RETURNS (
    OUT_VALOR MOEDA_CALC,
    OUT_PERCENTUAL MOEDA)
AS
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VSAL MOEDA;
DECLARE VARIABLE VTETO_SAL MOEDA;
DECLARE VARIABLE VTETO MOEDA;
DECLARE VARIABLE VHIST_BASE VARCHAR(500);
DECLARE VARIABLE VPISO VARCHAR(500);
DECLARE VARIABLE VHIST VARCHAR(700);
BEGIN
    VBASE = 0;
    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
       AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :IN_COD_BASE
      INTO VBASE;
    VBASE = COALESCE(VBASE, 0);
    OUT_VALOR = 0;
    OUT_PERCENTUAL = 0;
    VSAL = 0;
    IF (TRIM(IN_CATEGORIA) IN ('721', '722', '701', '711', '731', '734')) THEN
    BEGIN
        VTETO_SAL = 0;
        SELECT OUT_SAL_CONTRIBUICAO FROM FO_SP_VALOR_INSS(:IN_ANO, :IN_MES, 999999) INTO VTETO_SAL;
        VTETO_SAL = COALESCE(VTETO_SAL, 0);
        VTETO = TRUNC(VTETO_SAL * 11 / 100, 2);
        OUT_PERCENTUAL = 11;
        OUT_VALOR = TRUNC(VBASE * 11 / 100, 2);
        VSAL = VBASE;
        IF (OUT_VALOR > VTETO) THEN
        BEGIN
            OUT_VALOR = VTETO;
            VSAL = VTETO_SAL;
        END
    END
    ELSE IF (COALESCE(IN_RESCISAO, 0) = 0) THEN
        SELECT OUT_VALOR, OUT_SAL_CONTRIBUICAO, OUT_PERCENTUAL FROM FO_SP_VALOR_INSS(:IN_ANO, :IN_MES, :VBASE)
          INTO OUT_VALOR, VSAL, OUT_PERCENTUAL;
    OUT_VALOR = COALESCE(OUT_VALOR, 0);
    OUT_PERCENTUAL = COALESCE(OUT_PERCENTUAL, 0);
    IF (COALESCE(VSAL, 0) > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_SALARIO, :IN_MES, :IN_ANO,
            :OUT_PERCENTUAL, :VSAL, :IN_DIA, :IN_HORA, :IN_COD_BASE, '', 0);
    IF (OUT_VALOR > 0) THEN
    BEGIN
        VHIST_BASE = NULL;
        SELECT TRIM(HISTORICO) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :IN_COD_BASE
          INTO VHIST_BASE;
        VPISO = NULL;
        SELECT TRIM(HISTORICO) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = 1
          INTO VPISO;
        -- "Piso da categoria: 1.400,00 (salário cadastrado ...)": the amount paid
        IF (VPISO STARTING WITH 'Piso da categoria: ') THEN
            VPISO = IIF(POSITION(' (' IN VPISO) > 0, LEFT(VPISO, POSITION(' (' IN VPISO) - 1), VPISO);
        ELSE
            VPISO = '';
        VHIST = '(Ref.: ' || OUT_PERCENTUAL || '%)';
        IF (COALESCE(VHIST_BASE, '') <> '') THEN
            VHIST = VHIST || ' [' || IN_COD_BASE || '] = ' || VHIST_BASE;
        IF (VPISO <> '') THEN
            VHIST = VHIST || '; ' || VPISO;
        -- the writer's history takes 100 characters: the union's minimum
        -- is kept whole when the base's list is long
        IF (CHAR_LENGTH(VHIST) > 100 AND VPISO <> '') THEN
            VHIST = LEFT(VHIST, 100 - CHAR_LENGTH(VPISO) - 6) || '...; ' || VPISO;
        VHIST = LEFT(VHIST, 100);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_INSS, :IN_MES, :IN_ANO,
            :OUT_PERCENTUAL, :OUT_VALOR, :IN_DIA, :IN_HORA, :IN_COD_BASE, :VHIST, 0);
    END
END^

SET TERM ; ^
