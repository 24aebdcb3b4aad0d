-- Schema script 101: the calculation procedures of the law as it stands
-- today, as the template has them. A day of a monthly salary is a thirtieth
-- of it in every month, the days worked counted by the calendar and a leave
-- to the month's end taking the rest of a 30-day month (the monthly payroll,
-- the advance, the vacation month, the leaves, the clerk's entries, the
-- bases); in a termination, the 13th on the indemnified notice by the
-- 15-day rule, the FGTS fines rounded once and the vacation paid there free
-- of income tax; the provisions' employer rate as RAT times FAP
-- (FO_SP_TAXA_PATRONAL, new); the DIRF declaring the 13th once and the
-- termination's vacation as exempt; the pay slip's base as the salary paid;
-- the INSS row's history naming its base's rubrics. Every object is created
-- or replaced whole, so the script can run again.
-- copia: database/calculation/fo_quanto_ganha.sql
-- copia: database/calculation/fo_sp_eventos_lancados.sql
-- copia: database/calculation/fo_sp_grava_base.sql
-- copia: database/calculation/fo_sp_evento_afastamento.sql
-- copia: database/calculation/fo_sp_calculo_mensal_ferias.sql
-- copia: database/calculation/fo_sp_taxa_patronal.sql
-- copia: database/calculation/fo_sp_grava_provisao.sql
-- copia: database/calculation/fo_sp_calculo_inss_etapa.sql
-- copia: database/calculation/fo_sp_calculo_mensal.sql
-- copia: database/calculation/fo_sp_calculo_adiantamento.sql
-- copia: database/calculation/fo_sp_calculo_recisao.sql
-- copia: database/reports/fo_sp_rel_recibopagtorodape.sql
-- copia: database/reports/fo_sp_rel_provisao_ferias.sql
-- copia: database/reports/fo_sp_rel_provisao_decimo.sql
-- copia: database/files/fo_dirf_registros.sql

SET SQL DIALECT 3;

-- Pay values of an employee in a month (IN_ULTIMO_DIA: the month's number of
-- days), from the salary IN_FUNSAL (the salary in force when null) and the
-- monthly hours of the function in force at the month's last day.
--   Monthly paid (FUNPAG '1'): the salary plus the entered values of
--     rubrics that add to the salary (PROSAL) and the weekly rest on entered
--     variable earnings (PRODSR, at rubric 31's percentage when rubric 31
--     adds to the salary); raised to the union minimum for categories 101,
--     104, 105 and 901. Hour value = month / monthly hours, day value =
--     month / 30 in any month (a month of monthly pay is 30 days, whatever
--     its calendar), hours per day 0.
--   Otherwise the salary is the hour value; hours per day = monthly hours
--     / 30 (a teacher: weekly hours x 4.5 / days); the month is at least the
--     union minimum.
-- Without a function in force every result is null. Quotients carry four
-- decimals.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_QUANTO_GANHA (
    IN_ULTIMO_DIA SMALLINT,
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_FUNSAL MOEDA)
RETURNS (
    OUT_FUNSAL MOEDA_CALC,
    OUT_HORAS_MES MOEDA_CALC,
    OUT_HORAS_DIA MOEDA_CALC,
    OUT_POR_MES MOEDA_CALC,
    OUT_POR_DIA MOEDA_CALC,
    OUT_POR_HORA MOEDA_CALC)
AS
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS SMALLINT;
DECLARE VARIABLE VSALARIO MOEDA_CALC;
DECLARE VARIABLE VCARMEN MOEDA_CALC;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VPAGAMENTO CHAR(1);
DECLARE VARIABLE VCATEGORIA CHAR(3);
DECLARE VARIABLE VPROFESSOR SMALLINT;
DECLARE VARIABLE VHORAS_SEMANA MOEDA_CALC;
DECLARE VARIABLE VSINDICATO SMALLINT;
DECLARE VARIABLE VMINIMO MOEDA_CALC;
DECLARE VARIABLE VADICIONAL MOEDA_CALC;
DECLARE VARIABLE VVARIAVEIS MOEDA_CALC;
DECLARE VARIABLE VPERC_DSR MOEDA_CALC;
BEGIN
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE)));
    VDIAS = COALESCE(NULLIF(IN_ULTIMO_DIA, 0), EXTRACT(DAY FROM VULTIMO));

    VSALARIO = IN_FUNSAL;
    IF (VSALARIO IS NULL) THEN
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, :IN_MES, :IN_ID_FUNCIONARIO) INTO VSALARIO;
    VSALARIO = COALESCE(VSALARIO, 0);

    -- (the history drives the join: every history row names an existing
    -- function, and the functions of all companies are never scanned)
    SELECT FIRST 1 F.CARMEN
      FROM FO_F_FUNCAO H
      LEFT JOIN FO_FUNCOES F ON F.CARCOD = H.CARCOD
     WHERE H.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND H.DATA <= :VULTIMO
     ORDER BY H.DATA DESC, H.ID_FO_F_FUNCAO DESC
      INTO VCARMEN;
    IF (VCARMEN IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    SELECT ID_EMPRESA, FUNPAG, FUNCAT, FUNPRO, FUNHSE, FUNSIN
      FROM FO_FUNCIONARIOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VEMPRESA, VPAGAMENTO, VCATEGORIA, VPROFESSOR, VHORAS_SEMANA, VSINDICATO;
    SELECT SINSMC FROM FO_SINDICATOS WHERE SINCOD = :VSINDICATO INTO VMINIMO;
    VMINIMO = COALESCE(VMINIMO, 0);

    IF (VPAGAMENTO = '1') THEN
    BEGIN
        SELECT COALESCE(SUM(L.DIGVAL), 0)
          FROM FO_EVENTOS_LANCADOS L
          JOIN FO_EVENTOS E ON E.ID_EMPRESA = :VEMPRESA AND E.PROCOD = L.PROCOD
         WHERE L.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND L.ANO = :IN_ANO AND L.MES = :IN_MES
           AND COALESCE(L.REPETIR_MESES, 0) = 0
           AND E.TIPO = 'C' AND E.PROSAL = 1
          INTO VADICIONAL;
        SELECT COALESCE(SUM(L.DIGVAL), 0)
          FROM FO_EVENTOS_LANCADOS L
          JOIN FO_EVENTOS E ON E.ID_EMPRESA = :VEMPRESA AND E.PROCOD = L.PROCOD
         WHERE L.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND L.ANO = :IN_ANO AND L.MES = :IN_MES
           AND COALESCE(L.REPETIR_MESES, 0) = 0
           AND E.TIPO = 'C' AND E.PRODSR = 1
          INTO VVARIAVEIS;
        VPERC_DSR = 0;
        SELECT IIF(PROSAL = 1, PROPCT, 0) FROM FO_EVENTOS WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = 31 INTO VPERC_DSR;
        VADICIONAL = VADICIONAL + VVARIAVEIS * COALESCE(VPERC_DSR, 0) / 100;

        OUT_FUNSAL = VSALARIO + VADICIONAL;
        IF (TRIM(VCATEGORIA) IN ('101', '104', '105', '901') AND VMINIMO > OUT_FUNSAL) THEN
            OUT_FUNSAL = VMINIMO;
        OUT_HORAS_MES = VCARMEN;
        OUT_HORAS_DIA = 0;
        OUT_POR_HORA = OUT_FUNSAL / VCARMEN;
        OUT_POR_MES = OUT_FUNSAL;
        OUT_POR_DIA = CAST(OUT_POR_MES AS NUMERIC(18,8)) / 30;
    END
    ELSE
    BEGIN
        OUT_FUNSAL = VSALARIO;
        IF (VPROFESSOR = 1) THEN
        BEGIN
            OUT_HORAS_MES = COALESCE(VHORAS_SEMANA, 0) * 4.5;
            OUT_HORAS_DIA = CAST(OUT_HORAS_MES AS NUMERIC(18,8)) / VDIAS;
        END
        ELSE
        BEGIN
            OUT_HORAS_DIA = CAST(VCARMEN AS NUMERIC(18,8)) / 30;
            OUT_HORAS_MES = OUT_HORAS_DIA * VDIAS;
        END
        OUT_POR_HORA = VSALARIO;
        OUT_POR_DIA = OUT_POR_HORA * OUT_HORAS_DIA;
        OUT_POR_MES = OUT_POR_HORA * OUT_HORAS_MES;
        IF (OUT_POR_MES < VMINIMO AND OUT_HORAS_MES > 0) THEN
        BEGIN
            OUT_POR_MES = VMINIMO;
            OUT_POR_HORA = VMINIMO / OUT_HORAS_MES;
            OUT_POR_DIA = OUT_POR_HORA * OUT_HORAS_DIA;
        END
    END
    SUSPEND;
END^

SET TERM ; ^

-- The clerk's entry of one rubric for an employee, movement and month (the
-- first one when there are several), as an amount and a reference:
--   a value: that amount, reference -100 (the writer then takes 100 % and
--     shows 100);
--   else a quantity of days: quantity x day value;
--   else a reference in hours: reference x hour value;
--   else only a percentage: a full month (30 day values for the monthly
--     paid, whose day is a thirtieth of the month; days of the month x day
--     value for the others), reference = the percentage.
-- For rubric 7 a quantity or reference gives no amount. OUT_TRUE is 1 when
-- there is an entry. A programmed entry (REPETIR_MESES 1) is recorded in the
-- month it was typed and counts only through the plain copies that
-- FO_SP_GRAVA_EVENTOS_FIXO makes for the months it covers.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_EVENTOS_LANCADOS (
    IN_MOVIMENTO SMALLINT,
    IN_CODEVENTO INTEGER,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
RETURNS (
    OUT_TRUE SMALLINT,
    OUT_SALARIO MOEDA_CALC,
    OUT_HORAMES MOEDA_CALC)
AS
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VQTD MOEDA;
DECLARE VARIABLE VREF MOEDA;
DECLARE VARIABLE VVAL MOEDA;
DECLARE VARIABLE VPCT MOEDA;
DECLARE VARIABLE VDIAS SMALLINT;
BEGIN
    OUT_TRUE = 0;
    OUT_SALARIO = 0;
    OUT_HORAMES = 0;

    SELECT FIRST 1 ID_EVENTOS_LANCADOS, COALESCE(DIGQTD, 0), COALESCE(DIGREF, 0), COALESCE(DIGVAL, 0), COALESCE(DIGPCT, 0)
      FROM FO_EVENTOS_LANCADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
       AND MOVIMENTO = :IN_MOVIMENTO
       AND ANO = :IN_ANO
       AND MES = :IN_MES
       AND PROCOD = :IN_CODEVENTO
       AND COALESCE(REPETIR_MESES, 0) = 0
     ORDER BY ID_EVENTOS_LANCADOS
      INTO VID, VQTD, VREF, VVAL, VPCT;
    IF (VID IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    IF (VVAL <> 0) THEN
    BEGIN
        OUT_SALARIO = VVAL;
        OUT_HORAMES = -100;
    END
    ELSE IF (VQTD <> 0) THEN
    BEGIN
        OUT_HORAMES = VQTD;
        OUT_SALARIO = IIF(IN_CODEVENTO = 7, 0, VQTD * COALESCE(IN_DIA, 0));
    END
    ELSE IF (VREF <> 0) THEN
    BEGIN
        OUT_HORAMES = VREF;
        OUT_SALARIO = IIF(IN_CODEVENTO = 7, 0, VREF * COALESCE(IN_HORA, 0));
    END
    ELSE IF (VPCT > 0) THEN
    BEGIN
        VDIAS = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE))));
        IF (EXISTS(SELECT 1 FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND FUNPAG = '1')) THEN
            VDIAS = 30;
        OUT_SALARIO = VDIAS * COALESCE(IN_DIA, 0);
        OUT_HORAMES = VPCT;
    END
    OUT_TRUE = 1;
    OUT_SALARIO = COALESCE(OUT_SALARIO, 0);
    OUT_HORAMES = COALESCE(OUT_HORAMES, 0);
    SUSPEND;
END^

SET TERM ; ^

-- Spreads an amount written for a rubric into the bases its incidences name
-- (a deduction enters negated). Every base is written through the writer
-- with reference 0, the rubric's code as origin and the same day and hour
-- values; the FGTS deposit (906, 907, 908) is the FGTS base's total (910,
-- 919) at the employee's FGTS rate, rounded to the cent, with the rate as
-- reference. Nothing is done for a base rubric (type B).
--
-- Monthly salary (rubric 1) with family-allowance incidence enters 961 as
-- the full month's salary (day value x 30, the day being a thirtieth of
-- the month), once: when the
-- row of rubric 1 turns from zero to an amount, and leaves it when it turns
-- back to zero; rewriting it with another amount moves nothing.
--
-- The 13th salary a termination finds already paid (511, movement 1) is
-- only deducted from the net: whatever its incidences, it enters no base.
-- The 13th is taxed on its own bases (916, 917) and its advance had its
-- FGTS; the month's salary keeps its INSS (909), IRRF (911) and FGTS (910,
-- 926).
--
-- The first instalment deducted in the second (509, movement 132) lowers
-- the 13th's FGTS base (919) by the FGTS base that instalment had (its
-- movement-131 919 of the month its net was taken from), not by its net
-- pay, so that the two instalments' bases add up to the 13th: once, when
-- its row turns from zero to an amount, and back when it returns to zero.
-- Without a calculated first instalment the amount itself lowers the base.
--
-- A calculation that removes some of these bases in its clean-up, before
-- any stage could read them, names them for the employee's movement and
-- month in the transaction's context FO_BASES_DESCARTADAS, as
-- "employee;movement;year;month|code|code|"; they are then not written at
-- all (the monthly payroll outside a termination: 928 and 929; without
-- family-allowance dependants or entries: 961).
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
    -- How a write moved the rubric's own row: 1 when it turned from zero to
    -- an amount, -1 when it went back to zero, 0 otherwise. The row already
    -- holds the new total, so before the write it held that total less the
    -- amount written.
    DECLARE FUNCTION VIRADA_DO_ZERO (
        IN_FUNCIONARIO INTEGER, IN_MOV SMALLINT, IN_A SMALLINT, IN_M SMALLINT,
        IN_ID_EVENTO INTEGER, IN_ESCRITO MOEDA) RETURNS SMALLINT
    AS
    DECLARE VARIABLE VTOTAL MOEDA;
    BEGIN
        VTOTAL = 0;
        SELECT C.VALOR
          FROM FO_EVENTOS_CALCULADOS C
         WHERE C.ID_FUNCIONARIO = :IN_FUNCIONARIO AND C.ANO = :IN_A AND C.MES = :IN_M
           AND C.MOVIMENTO = :IN_MOV AND C.ID_FO_EVENTOS = :IN_ID_EVENTO
          INTO VTOTAL;
        VTOTAL = COALESCE(VTOTAL, 0);
        IF (IN_ESCRITO <> 0 AND VTOTAL <> 0 AND VTOTAL - IN_ESCRITO = 0) THEN
            RETURN 1;
        IF (IN_ESCRITO <> 0 AND VTOTAL = 0) THEN
            RETURN -1;
        RETURN 0;
    END

DECLARE VARIABLE VCODIGO INTEGER;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VPROIAP SMALLINT;
DECLARE VARIABLE VPROIRF SMALLINT;
DECLARE VARIABLE VPROFGT SMALLINT;
DECLARE VARIABLE VPROVTR SMALLINT;
DECLARE VARIABLE VPROPER SMALLINT;
DECLARE VARIABLE VPRODSR SMALLINT;
DECLARE VARIABLE VPROPEN SMALLINT;
DECLARE VARIABLE VPROCFD SMALLINT;
DECLARE VARIABLE VPROANU SMALLINT;
DECLARE VARIABLE VPROQUI SMALLINT;
DECLARE VARIABLE VPROBIE SMALLINT;
DECLARE VARIABLE VPROSFA SMALLINT;
DECLARE VARIABLE VPROINS SMALLINT;
DECLARE VARIABLE VPRODSC SMALLINT;
DECLARE VARIABLE VPROVAD SMALLINT;
DECLARE VARIABLE VPROBHE SMALLINT;
DECLARE VARIABLE VPROBAN SMALLINT;
DECLARE VARIABLE VVERBA_AD INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
DECLARE VARIABLE VFUNVAT SMALLINT;
DECLARE VARIABLE VFUNNOT SMALLINT;
DECLARE VARIABLE VFUNPEN MOEDA;
DECLARE VARIABLE VFUNPER MOEDA;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VMULTA MOEDA;
DECLARE VARIABLE VDEPOSITO MOEDA_CALC;
DECLARE VARIABLE VTOTAL_BASE MOEDA_CALC;
DECLARE VARIABLE VDEPOSITADO MOEDA_CALC;
DECLARE VARIABLE VBASE_FGTS INTEGER;
DECLARE VARIABLE VCOD_DEPOSITO INTEGER;
DECLARE VARIABLE VLANCADO SMALLINT;
DECLARE VARIABLE VLANC_VALOR MOEDA_CALC;
DECLARE VARIABLE VLANC_REF MOEDA_CALC;
DECLARE VARIABLE VAD_VALOR MOEDA;
DECLARE VARIABLE VAD_REFERENCIA MOEDA;
DECLARE VARIABLE VAD_BASE MOEDA_CALC;
DECLARE VARIABLE VMES_CHEIO MOEDA_CALC;
DECLARE VARIABLE VSAL_FAMILIA MOEDA_CALC;
DECLARE VARIABLE VDESCARTE VARCHAR(255);
DECLARE VARIABLE VCHAVE VARCHAR(40);
DECLARE VARIABLE VGRAVA_929 SMALLINT;
DECLARE VARIABLE VGRAVA_928 SMALLINT;
DECLARE VARIABLE VGRAVA_961 SMALLINT;
DECLARE VARIABLE VVALOR_FGTS MOEDA_CALC;
DECLARE VARIABLE VBASE_1P MOEDA_CALC;
DECLARE VARIABLE VMES_1P SMALLINT;
BEGIN
    -- the rubric's incidences and the employee (his company and
    -- establishment go along to every write)
    SELECT E.PROCOD, E.TIPO, COALESCE(E.PROIAP, 0), COALESCE(E.PROIRF, 0), COALESCE(E.PROFGT, 0),
           COALESCE(E.PROVTR, 0), COALESCE(E.PROPER, 0), COALESCE(E.PRODSR, 0), COALESCE(E.PROPEN, 0),
           COALESCE(E.PROCFD, 0), COALESCE(E.PROANU, 0), COALESCE(E.PROQUI, 0), COALESCE(E.PROBIE, 0),
           COALESCE(E.PROSFA, 0), COALESCE(E.PROINS, 0), COALESCE(E.PRODSC, 0), COALESCE(E.PROVAD, 0),
           COALESCE(E.PROBHE, 0), COALESCE(E.PROBAN, 0), COALESCE(E.PROCOD_VERBA_AD, 0),
           F.ID_EMPRESA, F.ID_FILIAL, COALESCE(F.FUNVAT, 0), COALESCE(F.FUNNOT, 0), COALESCE(F.FUNPEN, 0),
           COALESCE(F.FUNPER, 0), F.P_ALIM_TIPO
      FROM FO_EVENTOS E, FO_FUNCIONARIOS F
     WHERE E.ID_FO_EVENTOS = :IN_EVENTO AND F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VCODIGO, VTIPO, VPROIAP, VPROIRF, VPROFGT,
           VPROVTR, VPROPER, VPRODSR, VPROPEN,
           VPROCFD, VPROANU, VPROQUI, VPROBIE,
           VPROSFA, VPROINS, VPRODSC, VPROVAD,
           VPROBHE, VPROBAN, VVERBA_AD,
           VEMPRESA, VFILIAL, VFUNVAT, VFUNNOT, VFUNPEN, VFUNPER, VALIM_TIPO;
    IF (VCODIGO IS NULL OR VTIPO = 'B') THEN
        EXIT;
    IF (IN_MOVIMENTO = 1 AND VCODIGO = 511) THEN
        EXIT;

    -- the bases this calculation removes anyway
    VGRAVA_928 = 1;
    VGRAVA_929 = 1;
    VGRAVA_961 = 1;
    VDESCARTE = RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS');
    IF (VDESCARTE IS NOT NULL) THEN
    BEGIN
        VCHAVE = IN_ID_FUNCIONARIO || ';' || IN_MOVIMENTO || ';' || IN_ANO || ';' || IN_MES || '|';
        IF (VDESCARTE STARTING WITH VCHAVE) THEN
        BEGIN
            VGRAVA_928 = IIF(POSITION('|928|' IN VDESCARTE) > 0, 0, 1);
            VGRAVA_929 = IIF(POSITION('|929|' IN VDESCARTE) > 0, 0, 1);
            VGRAVA_961 = IIF(POSITION('|961|' IN VDESCARTE) > 0, 0, 1);
        END
    END

    VVALOR = COALESCE(IN_VALOR, 0);
    IF (VTIPO = 'D') THEN
        VVALOR = -VVALOR;

    -- PIS / social contribution
    IF ((VPROIAP = 11 OR VPROINS = 1) AND VCODIGO < 500) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 948, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- paid weekly rest on variable earnings
    IF (VPRODSR = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 912, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- INSS
    IF (VPROIAP = 11 AND IN_MOVIMENTO IN (1, 5, 132)) THEN
    BEGIN
        IF (IN_MOVIMENTO = 132) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 916, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        ELSE IF (NOT (IN_MOVIMENTO = 1 AND VCODIGO = 503)) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 909, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    END
    IF (VPROIAP = 12 AND IN_MOVIMENTO IN (1, 5, 132)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 916, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- IRRF: monthly, 13th salary, vacation (the alimony on the net pay
    -- lowers the IRRF base of its own movement)
    IF ((VPROIRF = 11 OR (VALIM_TIPO = 'L' AND VCODIGO = 510 AND IN_MOVIMENTO NOT IN (5, 132)))
        AND VCODIGO NOT IN (13, 40, 503, 513)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 911, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROIRF = 12 OR (VPROIRF = 11 AND IN_MOVIMENTO = 132)
        OR (VALIM_TIPO = 'L' AND VCODIGO = 510 AND IN_MOVIMENTO = 132)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 917, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    -- the vacation IRRF base (918) takes incidence 11 only in the vacation
    -- movement, the INSS 501 included; elsewhere 501 lowers only 911
    IF (VPROIRF = 13 OR (VPROIRF = 11 AND IN_MOVIMENTO = 5)
        OR (VALIM_TIPO = 'L' AND VCODIGO = 510 AND IN_MOVIMENTO = 5)) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 918, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- FGTS base and deposit
    IF (VPROFGT <> 0 AND IN_MOVIMENTO <> 5 AND NOT (VCODIGO = 19 AND IN_MOVIMENTO = 1)) THEN
    BEGIN
        VBASE_FGTS = CASE WHEN IN_MOVIMENTO = 1 THEN 910
                          WHEN IN_MOVIMENTO IN (2, 131, 132) THEN 919 END;
        VCOD_DEPOSITO = CASE WHEN IN_MOVIMENTO IN (1, 5) THEN 906
                             WHEN IN_MOVIMENTO IN (2, 131) THEN 907
                             WHEN IN_MOVIMENTO = 132 THEN 908 END;
        VVALOR_FGTS = VVALOR;
        IF (IN_MOVIMENTO = 132 AND VCODIGO = 509) THEN
        BEGIN
            VMES_1P = NULL;
            SELECT FIRST 1 MES FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MOVIMENTO = 131 AND PROCOD = 903
             ORDER BY MES DESC
              INTO VMES_1P;
            IF (VMES_1P IS NOT NULL) THEN
            BEGIN
                VBASE_1P = 0;
                SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :VMES_1P
                   AND MOVIMENTO = 131 AND PROCOD = 919
                  INTO VBASE_1P;
                VVALOR_FGTS = -VIRADA_DO_ZERO(:IN_ID_FUNCIONARIO, :IN_MOVIMENTO, :IN_ANO, :IN_MES, :IN_EVENTO, :IN_VALOR)
                              * COALESCE(VBASE_1P, 0);
            END
        END
        IF (VBASE_FGTS IS NOT NULL) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :VBASE_FGTS, :IN_MES, :IN_ANO,
                0, :VVALOR_FGTS, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        IF (VCOD_DEPOSITO IS NOT NULL) THEN
        BEGIN
            VTAXA = 0;
            SELECT OUT_PERCENTUAL, OUT_MULTA FROM FO_SP_RETORNA_FGTS(:IN_ID_FUNCIONARIO, :VEMPRESA, :IN_MES, :IN_ANO)
              INTO VTAXA, VMULTA;
            -- the deposit is the rate on the whole base, rounded to the cent
            -- once (never a sum of each amount's share, cut at the cent): the
            -- deposit row moves by what the base's new total asks for
            VTOTAL_BASE = 0;
            VDEPOSITADO = 0;
            SELECT SUM(IIF(PROCOD = :VBASE_FGTS, VALOR, 0)), SUM(IIF(PROCOD = :VCOD_DEPOSITO, VALOR, 0))
              FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD IN (:VBASE_FGTS, :VCOD_DEPOSITO)
              INTO VTOTAL_BASE, VDEPOSITADO;
            VDEPOSITO = ROUND(COALESCE(VTOTAL_BASE, 0) * COALESCE(VTAXA, 0) / 100, 2) - COALESCE(VDEPOSITADO, 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :VCOD_DEPOSITO, :IN_MES, :IN_ANO,
                :VTAXA, :VDEPOSITO, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        END
    END

    -- teacher's base
    IF (VPRODSC = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 942, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- additional rubric computed on this one, unless the clerk entered it:
    -- its base (present value / present reference x 100) grows by the amount
    IF (VPROVAD = 1 AND VVERBA_AD > 0 AND VVERBA_AD <> VCODIGO) THEN
    BEGIN
        VLANCADO = 0;
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(:IN_MOVIMENTO, :VVERBA_AD, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA)
          INTO VLANCADO, VLANC_VALOR, VLANC_REF;
        IF (COALESCE(VLANCADO, 0) = 0) THEN
        BEGIN
            VAD_VALOR = 0;
            VAD_REFERENCIA = 0;
            SELECT C.VALOR, C.REFERENCIA
              FROM FO_EVENTOS_CALCULADOS C
             WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
               AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = :VVERBA_AD
              INTO VAD_VALOR, VAD_REFERENCIA;
            VAD_BASE = 0;
            IF (VAD_REFERENCIA > 0) THEN
                VAD_BASE = CAST(VAD_VALOR AS NUMERIC(18,6)) * 100 / VAD_REFERENCIA;
            VAD_BASE = VAD_BASE + VVALOR;
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :VVERBA_AD, :IN_MES, :IN_ANO,
                0, :VAD_BASE, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        END
    END

    -- transport voucher, hazard, seniority, night premium, alimony,
    -- overtime and confederative-contribution bases
    IF (VPROVTR = 1 AND VFUNVAT = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 946, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROPER = 1 AND VFUNPER > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 913, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROANU = 1 OR VPROBIE = 1 OR VPROQUI = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 947, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROBAN = 1 AND VFUNNOT = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 958, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF ((VPROPEN = 1 OR (VALIM_TIPO = 'L' AND VCODIGO IN (501, 502))) AND VFUNPEN > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 914, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROBHE = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 960, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    IF (VPROCFD = 1) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 915, :IN_MES, :IN_ANO,
            0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- family allowance
    IF (VPROSFA = 1 AND VGRAVA_961 = 1) THEN
    BEGIN
        VSAL_FAMILIA = VVALOR;
        IF (VCODIGO = 1) THEN
        BEGIN
            VMES_CHEIO = ROUND(COALESCE(IN_DIA, 0) * 30, 2);
            VSAL_FAMILIA = VIRADA_DO_ZERO(:IN_ID_FUNCIONARIO, :IN_MOVIMENTO, :IN_ANO, :IN_MES, :IN_EVENTO, :IN_VALOR)
                           * VMES_CHEIO;
        END
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 961, :IN_MES, :IN_ANO,
            0, :VSAL_FAMILIA, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    END

    -- IRRF contribution salary
    IF (VCODIGO IN (911, 921) AND IN_MOVIMENTO < 131) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 924, :IN_MES, :IN_ANO,
            0, IIF(:VCODIGO = 921, -:VVALOR, :VVALOR), :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);

    -- bases of the termination FGTS collection form
    IF (IN_MOVIMENTO = 1) THEN
    BEGIN
        IF (VPROFGT <> 0 AND VCODIGO NOT IN (26, 43)) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 926, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
            IF (VGRAVA_929 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 929, :IN_MES, :IN_ANO,
                    0, :VVALOR, :IN_DIA, :IN_HORA, 926, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VCODIGO IN (26, 43)) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 927, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
            IF (VGRAVA_929 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 929, :IN_MES, :IN_ANO,
                    0, :VVALOR, :IN_DIA, :IN_HORA, 927, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VCODIGO IN (33, 35, 36, 44, 47)) THEN
        BEGIN
            IF (VGRAVA_928 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 928, :IN_MES, :IN_ANO,
                    0, IIF(:VCODIGO = 33, 2 * :VVALOR, :VVALOR), :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
            IF (VGRAVA_929 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 929, :IN_MES, :IN_ANO,
                    0, IIF(:VCODIGO = 33, 2 * :VVALOR, :VVALOR), :IN_DIA, :IN_HORA, 928, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VCODIGO IN (35, 36)) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 931, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        IF (VCODIGO IN (44, 47)) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 932, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        IF (VCODIGO IN (32, 33, 45, 46, 48)) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 933, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
        IF (VCODIGO IN (35, 36, 44, 47, 32, 33, 45, 46, 48)) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 934, :IN_MES, :IN_ANO,
                0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
    END
END^

SET TERM ; ^

-- Leave days of an employee in a month (IN_ULTIMODIA days, IN_PMES the
-- month's pay) and, with IN_GRAVAR 1, the rubrics that pay them:
--   work accident (reason 3): company days 14, social-security days 94;
--   sickness (6): company days 16, social-security days 95;
--   full rights (2) 21, military service (4) 92, without rights (7) 93,
--   maternity (5) 6 (not for directors, categories 721 and 722).
-- The company pays the first 15 days of an accident or sickness leave (none
-- for directors), less the days before the month of the leaves of that same
-- kind: an accident leave never shortens the company's days of a sickness
-- leave, nor the other way round, and a kind without leave days in the
-- month writes nothing. The days of
-- the other kinds are capped at the month's days. OUT_DIAS is the sum of
-- the kinds' days (the monthly payroll caps it and takes it off the wage).
-- An amount is the month's pay x days / days of the month; for the monthly
-- paid a day is a thirtieth of the month's pay (at most 30 of them).
--
-- The monthly paid count a month as 30 days: the leave that reaches the
-- month's last day (of an employee admitted by its first day and not
-- dismissed before its last) takes the month's days beyond the calendar
-- (February's 29th and 30th) or gives up the 31st, so that the days worked
-- before it are counted by the calendar and a leave over the whole month is
-- 30 days. In an accident or sickness leave that difference falls on the
-- social-security days when the leave has any in the month, else on the
-- company's (which only ever lose the 31st: the company pays its 15
-- calendar days, the rest is social security's). OUT_DIAS is then in
-- thirtieths.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_EVENTO_AFASTAMENTO (
    IN_ID_FUNC INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_ULTIMODIA SMALLINT,
    IN_PMES MOEDA_CALC,
    IN_MOVIM SMALLINT,
    IN_GRAVAR SMALLINT = 1)
RETURNS (
    OUT_DIAS INTEGER)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VCATEGORIA VARCHAR(3);
DECLARE VARIABLE VEMPRESA_DIAS INTEGER;
DECLARE VARIABLE VMES INTEGER;
DECLARE VARIABLE VPAGA MOEDA_CALC;
DECLARE VARIABLE VDIA_PAGO MOEDA_CALC;
DECLARE VARIABLE VANTERIOR INTEGER;
DECLARE VARIABLE VANT_ACIDENTE INTEGER;
DECLARE VARIABLE VANT_DOENCA INTEGER;
DECLARE VARIABLE VD02 INTEGER;
DECLARE VARIABLE VD03 INTEGER;
DECLARE VARIABLE VD04 INTEGER;
DECLARE VARIABLE VD05 INTEGER;
DECLARE VARIABLE VD06 INTEGER;
DECLARE VARIABLE VD07 INTEGER;
DECLARE VARIABLE VTIPO SMALLINT;
DECLARE VARIABLE VD INTEGER;
DECLARE VARIABLE VR INTEGER;
DECLARE VARIABLE VS INTEGER;
DECLARE VARIABLE VGRAVA_VALORES SMALLINT;
DECLARE VARIABLE VCOD_EMPRESA INTEGER;
DECLARE VARIABLE VCOD_INSS INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
DECLARE VARIABLE VS_PAGO INTEGER;
DECLARE VARIABLE VADMISSAO DATE;
DECLARE VARIABLE VDEMISSAO DATE;
DECLARE VARIABLE VMOTIVO_FIM SMALLINT;
DECLARE VARIABLE VAJUSTE INTEGER;
BEGIN
    OUT_DIAS = 0;
    VGRAVA_VALORES = IIF(COALESCE(IN_GRAVAR, 0) = 1, 1, 0);
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VMES = COALESCE(NULLIF(IN_ULTIMODIA, 0), EXTRACT(DAY FROM VULTIMO));
    VPAGA = COALESCE(IN_PMES, 0);
    SELECT TRIM(FUNCAT), IIF(FUNPAG = '1', 30, :VMES), FUNADM, FUNDEM FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNC
      INTO VCATEGORIA, VDIVISOR, VADMISSAO, VDEMISSAO;
    VDIVISOR = COALESCE(VDIVISOR, VMES);
    -- the kind of the leave that reaches the month's last day (counted as
    -- FO_SP_RETORNO_AFASTAMENTO counts it: a leave ends the day before its
    -- return, which is a working day) and the days it gains or loses there
    VMOTIVO_FIM = NULL;
    VAJUSTE = 0;
    IF (VDIVISOR = 30 AND VMES <> 30 AND VADMISSAO <= VPRIMEIRO
        AND (VDEMISSAO IS NULL OR VDEMISSAO >= VULTIMO)) THEN
    BEGIN
        SELECT FIRST 1 AFAMOT FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNC AND AFAMOT IN (2, 3, 4, 5, 6, 7)
           AND AFAINI <= :VULTIMO
           AND (AFAFIM IS NULL OR AFAFIM > :VULTIMO)
         ORDER BY AFAINI DESC
          INTO VMOTIVO_FIM;
        IF (VMOTIVO_FIM IS NOT NULL) THEN
            VAJUSTE = 30 - VMES;
    END
    VDIA_PAGO = CAST(VPAGA AS NUMERIC(18,8)) / VDIVISOR;
    VEMPRESA_DIAS = IIF(VCATEGORIA IN ('721', '722'), 0, 15);

    SELECT DIA_02, DIA_03, DIA_04, DIA_05, DIA_06, DIA_07
      FROM FO_SP_RETORNO_AFASTAMENTO(:IN_ID_FUNC, :VPRIMEIRO, :VULTIMO, :VULTIMO, 'D')
      INTO VD02, VD03, VD04, VD05, VD06, VD07;
    -- the days before the month, per kind, of the leaves of that kind that
    -- still have days in the month
    VANT_ACIDENTE = 0;
    VANT_DOENCA = 0;
    IF (COALESCE(VD03, 0) > 0 OR COALESCE(VD06, 0) > 0) THEN
        SELECT COALESCE(SUM(IIF(AFAMOT = 3, :VPRIMEIRO - AFAINI, 0)), 0),
               COALESCE(SUM(IIF(AFAMOT = 6, :VPRIMEIRO - AFAINI, 0)), 0)
          FROM FO_FUNCIONARIOS_AFAST
         WHERE ID_FUNCIONARIO = :IN_ID_FUNC AND AFAMOT IN (3, 6)
           AND AFAINI < :VPRIMEIRO AND (AFAFIM IS NULL OR AFAFIM > :VPRIMEIRO)
          INTO VANT_ACIDENTE, VANT_DOENCA;

    -- work accident (3), then sickness (6)
    VTIPO = 3;
    WHILE (VTIPO IS NOT NULL) DO
    BEGIN
        VD = COALESCE(IIF(VTIPO = 3, VD03, VD06), 0);
        VANTERIOR = IIF(VTIPO = 3, VANT_ACIDENTE, VANT_DOENCA);
        VR = 0;
        VS = 0;
        IF (VD <= 0) THEN
            VANTERIOR = 0;
        IF (VD > 0 AND VANTERIOR > 0 AND VANTERIOR < VEMPRESA_DIAS) THEN
            VR = VEMPRESA_DIAS - VANTERIOR;
        IF (VD > VEMPRESA_DIAS AND VD <= VMES) THEN
        BEGIN
            IF (VANTERIOR > VD) THEN
            BEGIN
                VR = 0;
                VS = VD;
            END
            ELSE IF (VR = 0) THEN
            BEGIN
                IF (VANTERIOR = 0) THEN
                BEGIN
                    VR = VEMPRESA_DIAS;
                    VS = VD - VEMPRESA_DIAS;
                END
                ELSE
                    VS = VD;
            END
            ELSE
                VS = VD - VR;
            IF (VS < 0) THEN
            BEGIN
                VS = 0;
                VR = 0;
                VD = VD - VANTERIOR;
            END
            ELSE
                VD = VD - VEMPRESA_DIAS;
        END
        ELSE
        BEGIN
            IF (VANTERIOR = 0 AND VD > 0) THEN
            BEGIN
                IF (VD > VMES) THEN
                BEGIN
                    VR = 0;
                    VS = VMES;
                END
                ELSE
                    VR = VD;
            END
            IF (VANTERIOR > 0 AND VD > 0) THEN
                VS = IIF(VD > VMES, VMES - VR, VD - VR);
        END

        -- a leave begun before the month and ended early in it never gives
        -- the company more days than the leave has in the month
        IF (VD > 0 AND VS < 0) THEN
        BEGIN
            VR = MAXVALUE(0, VR + VS);
            VS = 0;
        END
        -- the month's days beyond the calendar, or its 31st, for the leave
        -- that reaches the month's last day
        IF (VD > 0 AND VAJUSTE <> 0 AND VMOTIVO_FIM = VTIPO) THEN
        BEGIN
            IF (VAJUSTE > 0) THEN
                VS = MINVALUE(VS + VAJUSTE, 30 - VR);
            ELSE IF (VS > 0) THEN
                VS = MAXVALUE(0, VS + VAJUSTE);
            ELSE
                VR = MAXVALUE(0, VR + VAJUSTE);
        END
        IF (VD > 0) THEN
            VD = VR + VS;

        IF (VGRAVA_VALORES = 1 AND VD > 0) THEN
        BEGIN
            VCOD_EMPRESA = IIF(VTIPO = 3, 14, 16);
            VCOD_INSS = IIF(VTIPO = 3, 94, 95);
            IF (VR > 0 AND VPAGA * VR / VMES > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, :VCOD_EMPRESA, :IN_MES, :IN_ANO,
                    :VR, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VR, :VDIVISOR) / :VDIVISOR, :VDIA_PAGO, 0, 0, '', 0);
            -- (a monthly pay's month is 30 days: the company's and social
            -- security's days together at most 30)
            VS_PAGO = IIF(VDIVISOR = 30 AND VMES <> 30, MINVALUE(VS, MAXVALUE(0, 30 - VR)), VS);
            IF (VS_PAGO > 0 AND VPAGA * VS_PAGO / VMES > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, :VCOD_INSS, :IN_MES, :IN_ANO,
                    :VS_PAGO, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VS_PAGO, :VDIVISOR) / :VDIVISOR, :VDIA_PAGO,
                    0, 0, '', 0);
        END

        IF (VTIPO = 3) THEN
        BEGIN
            VD03 = VD;
            VTIPO = 6;
        END
        ELSE
        BEGIN
            VD06 = VD;
            VTIPO = NULL;
        END
    END

    -- full rights, military service, without rights and maternity: capped at
    -- the month, and the leave that reaches its last day in thirtieths
    VD02 = MINVALUE(VD02, VMES);
    VD04 = MINVALUE(VD04, VMES);
    VD07 = MINVALUE(VD07, VMES);
    VD05 = MINVALUE(VD05, VMES);
    IF (VAJUSTE <> 0) THEN
    BEGIN
        IF (VMOTIVO_FIM = 2 AND VD02 > 0) THEN VD02 = MAXVALUE(0, VD02 + VAJUSTE);
        IF (VMOTIVO_FIM = 4 AND VD04 > 0) THEN VD04 = MAXVALUE(0, VD04 + VAJUSTE);
        IF (VMOTIVO_FIM = 7 AND VD07 > 0) THEN VD07 = MAXVALUE(0, VD07 + VAJUSTE);
        IF (VMOTIVO_FIM = 5 AND VD05 > 0) THEN VD05 = MAXVALUE(0, VD05 + VAJUSTE);
    END
    IF (VGRAVA_VALORES = 1) THEN
    BEGIN
        IF (VD02 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 21, :IN_MES, :IN_ANO,
                :VD02, IIF(:VD02 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD02, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD04 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 92, :IN_MES, :IN_ANO,
                :VD04, IIF(:VD04 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD04, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD07 > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 93, :IN_MES, :IN_ANO,
                :VD07, IIF(:VD07 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD07, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
        IF (VD05 > 0 AND VCATEGORIA NOT IN ('721', '722')) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIM, :IN_ID_FUNC, 6, :IN_MES, :IN_ANO,
                :VD05, IIF(:VD05 = :VMES, :VPAGA, CAST(:VPAGA AS NUMERIC(18,4)) * MINVALUE(:VD05, :VDIVISOR) / :VDIVISOR),
                :VDIA_PAGO, 0, 0, '', 0);
    END

    OUT_DIAS = COALESCE(VD02, 0) + COALESCE(VD03, 0) + COALESCE(VD04, 0)
             + COALESCE(VD05, 0) + COALESCE(VD06, 0) + COALESCE(VD07, 0);
    SUSPEND;
END^

SET TERM ; ^

-- Vacation days within a monthly payroll (movement 1). A vacation is paid in
-- advance in its own movement 5; when its enjoyment starts or ends in the
-- month, the month's wage shrinks to the days worked outside it and the
-- vacation's amounts of the month are carried from movement 5 into
-- movement 1, so that the month's taxes and pay slip see them.
--
-- IN_CODEVENTO is the wage rubric, IN_FRACAO the wage days, IN_HORAMES and
-- IN_VALOR the wage's reference and value so far; IN_DTMESFIM is the month's
-- last day or, in a termination run, the termination date. Returns the
-- wage's reference and value after the vacation (OUT_REFER -1: keep the
-- wage as it is) and OUT_FERIAS 1 when a vacation touches the month. For
-- the monthly paid IN_FRACAO counts thirtieths (30 for a whole month) and
-- the wage keeps IN_FRACAO less the vacation's days of the month.
--
-- Rubrics written (each only when positive, the clerk's entry of the
-- rubric in place of the automatic amount): 3 rest of the hourly paid on the
-- Sundays outside the vacation, 13/40 the vacation bonus, 513 the vacation
-- advance given back and, with a vacation in the month, 9 vacation pay,
-- 10, 75/76 doubled vacation, 37 the third, 23 salary difference, 918/503
-- the vacation income tax and 69 paid leave.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_MENSAL_FERIAS (
    IN_FUNCIONARIO INTEGER,
    IN_FUNPAG INTEGER,
    IN_FUNADM DATE,
    IN_DTMESINI DATE,
    IN_DTMESFIM DATE,
    IN_CODEVENTO INTEGER,
    IN_FRACAO INTEGER,
    IN_FUNSAL MOEDA,
    IN_HORAMES MOEDA_CALC,
    IN_VALOR MOEDA_CALC)
RETURNS (
    OUT_REFER MOEDA_CALC,
    OUT_VALOR MOEDA_CALC,
    OUT_FERIAS SMALLINT)
AS
    -- Writes a rubric of movement 1: the clerk's entry when there is one,
    -- else the amount given; nothing when the amount is not positive.
    DECLARE PROCEDURE GRAVA (
        IN_ID INTEGER, IN_COD INTEGER, IN_MES SMALLINT, IN_ANO SMALLINT,
        IN_REF MOEDA_CALC, IN_VAL MOEDA_CALC, IN_DIA MOEDA_CALC, IN_HORA MOEDA_CALC,
        IN_ORIGEM INTEGER, IN_HIST VARCHAR(100))
    AS
    DECLARE VARIABLE VLANC SMALLINT;
    DECLARE VARIABLE VLANC_VAL MOEDA_CALC;
    DECLARE VARIABLE VLANC_REF MOEDA_CALC;
    BEGIN
        VLANC = 0;
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(1, :IN_COD, :IN_ID, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA)
          INTO VLANC, VLANC_VAL, VLANC_REF;
        IF (VLANC = 1) THEN
        BEGIN
            IF (VLANC_VAL > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_MES, :IN_ANO,
                    :VLANC_REF, :VLANC_VAL, :IN_DIA, :IN_HORA, 0, '', 1);
        END
        ELSE IF (IN_VAL > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_MES, :IN_ANO,
                :IN_REF, :IN_VAL, :IN_DIA, :IN_HORA, :IN_ORIGEM, :IN_HIST, 0);
    END

DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VMES_SEG SMALLINT;
DECLARE VARIABLE VANO_SEG SMALLINT;
DECLARE VARIABLE VMES_ANT SMALLINT;
DECLARE VARIABLE VANO_ANT SMALLINT;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VMES_REF INTEGER;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VTERMINO DATE;
DECLARE VARIABLE VVLR_CRE MOEDA;
DECLARE VARIABLE VVLR_DEB MOEDA;
DECLARE VARIABLE VVLR_IR MOEDA;
DECLARE VARIABLE VREF_CRE MOEDA;
DECLARE VARIABLE VREF_DEB MOEDA;
DECLARE VARIABLE VREF_IR MOEDA;
DECLARE VARIABLE VABONO_VAL MOEDA;
DECLARE VARIABLE VABONO_REF MOEDA;
DECLARE VARIABLE VFUNSAL MOEDA_CALC;
DECLARE VARIABLE VHORAS_DIA MOEDA_CALC;
DECLARE VARIABLE VPOR_DIA MOEDA_CALC;
DECLARE VARIABLE VPOR_HORA MOEDA_CALC;
DECLARE VARIABLE VTRABALHADOS INTEGER;
DECLARE VARIABLE VDESCANSO INTEGER;
DECLARE VARIABLE VRESTO INTEGER;
DECLARE VARIABLE VVAL MOEDA_CALC;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VVAL2 MOEDA_CALC;
DECLARE VARIABLE VREF2 MOEDA_CALC;
DECLARE VARIABLE VHIST VARCHAR(500);
DECLARE VARIABLE VSALARIO_MES MOEDA;
DECLARE VARIABLE VSALARIO_ANT MOEDA;
BEGIN
    OUT_REFER = -1;
    OUT_VALOR = IN_VALOR;
    OUT_FERIAS = 0;
    VMES = EXTRACT(MONTH FROM IN_DTMESINI);
    VANO = EXTRACT(YEAR FROM IN_DTMESINI);
    VMES_REF = VANO * 12 + VMES;
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO IN_DTMESINI));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);

    SELECT OUT_TRUE, OUT_DTINICIO, OUT_DTTERMINO, OUT_VLR_CRE, OUT_VLR_DEB, OUT_VLR_IR,
           OUT_REF_CRE, OUT_REF_DEB, OUT_REF_IR
      FROM FO_SP_FERIAS(:IN_FUNCIONARIO, :IN_DTMESINI, :IN_DTMESFIM, :VMES, :VANO)
      INTO OUT_FERIAS, VINICIO, VTERMINO, VVLR_CRE, VVLR_DEB, VVLR_IR, VREF_CRE, VREF_DEB, VREF_IR;
    VABONO_VAL = 0;
    VABONO_REF = 0;
    SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
       AND MOVIMENTO = 5 AND PROCOD = 964
      INTO VABONO_VAL, VABONO_REF;
    -- Nothing of a vacation in this month: the wage stays.
    IF (OUT_FERIAS = 0 AND VVLR_DEB = 0 AND VABONO_VAL = 0) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    SELECT OUT_FUNSAL, OUT_HORAS_DIA, OUT_POR_DIA, OUT_POR_HORA
      FROM FO_QUANTO_GANHA(:VDIAS_MES, :VANO, :VMES, :IN_FUNCIONARIO, :IN_FUNSAL)
      INTO VFUNSAL, VHORAS_DIA, VPOR_DIA, VPOR_HORA;
    VHORAS_DIA = COALESCE(VHORAS_DIA, 0);
    VPOR_DIA = COALESCE(VPOR_DIA, 0);
    VPOR_HORA = COALESCE(VPOR_HORA, 0);

    -- the wage on the days outside the vacation
    VDESCANSO = 0;
    IF (OUT_FERIAS = 1 AND IN_FUNPAG = 1 AND IN_CODEVENTO <> 2) THEN
    BEGIN
        -- monthly pay: IN_FRACAO is the month's days in thirtieths (30 for
        -- a whole month); the days outside the vacation are those less the
        -- vacation's calendar days in the month, each a thirtieth of the
        -- salary, so the wage and the month's vacation pay add up to the
        -- whole month
        VTRABALHADOS = COALESCE(IN_FRACAO, 0)
            - (DATEDIFF(DAY FROM MAXVALUE(VINICIO, IN_DTMESINI) TO MINVALUE(VTERMINO, IN_DTMESFIM)) + 1);
        IF (VTRABALHADOS < 0) THEN
            VTRABALHADOS = 0;
        OUT_REFER = VTRABALHADOS;
        IF (COALESCE(IN_FRACAO, 0) > 0) THEN
            OUT_VALOR = CAST(VFUNSAL AS NUMERIC(18,4)) * VTRABALHADOS / 30;
    END
    ELSE IF (OUT_FERIAS = 1) THEN
    BEGIN
        VTRABALHADOS = 0;
        IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) = VMES_REF) THEN
        BEGIN
            VTRABALHADOS = VINICIO - IN_DTMESINI;
            IF (IN_CODEVENTO = 2) THEN
            BEGIN
                SELECT OUT_DOMINGO FROM FU_DIA_SEMANA_NO_MES(:IN_DTMESINI, DATEADD(-1 DAY TO :VINICIO))
                  INTO VDESCANSO;
                VDESCANSO = COALESCE(VDESCANSO, 0);
                VTRABALHADOS = VTRABALHADOS - VDESCANSO;
            END
        END
        IF (EXTRACT(YEAR FROM VTERMINO) * 12 + EXTRACT(MONTH FROM VTERMINO) = VMES_REF) THEN
        BEGIN
            IF (IN_CODEVENTO = 2) THEN
                SELECT OUT_DOMINGO FROM FU_DIA_SEMANA_NO_MES(:IN_DTMESINI, :VULTIMO) INTO VDESCANSO;
            VTRABALHADOS = VTRABALHADOS + COALESCE(IN_FRACAO, 0) - (VTERMINO - IN_DTMESINI) - 1;
        END
        ELSE IF (EXTRACT(YEAR FROM VTERMINO) * 12 + EXTRACT(MONTH FROM VTERMINO) > VMES_REF) THEN
        BEGIN
            VRESTO = COALESCE(IN_FRACAO, 0) - (VTERMINO - IN_DTMESINI);
            IF (VRESTO > 0) THEN
                VTRABALHADOS = VTRABALHADOS + VRESTO;
        END
        IF (VTRABALHADOS >= 0) THEN
        BEGIN
            OUT_REFER = VTRABALHADOS;
            IF (COALESCE(IN_FRACAO, 0) > 0) THEN
                OUT_VALOR = IIF(IN_CODEVENTO = 2, VTRABALHADOS * VHORAS_DIA * VPOR_HORA, VTRABALHADOS * VPOR_DIA);
        END
    END

    -- rest of the hourly paid
    IF (IN_CODEVENTO = 2 AND VDESCANSO > 0) THEN
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 3, :VMES, :VANO, :VDESCANSO * :VHORAS_DIA,
            :VDESCANSO * :VPOR_DIA, :VPOR_DIA, :VPOR_HORA, 0, '');

    -- vacation bonus (40 carries 33.33 %: a third of the amount)
    IF (VABONO_VAL > 0) THEN
    BEGIN
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 13, :VMES, :VANO, :VABONO_REF, :VABONO_VAL,
            :VPOR_DIA, :VPOR_HORA, 0, '');
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 40, :VMES, :VANO, CAST(:VABONO_REF AS NUMERIC(18,4)) / 3, :VABONO_VAL,
            :VPOR_DIA, :VPOR_HORA, 0, '');
    END

    -- the vacation advance given back
    EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 513, :VMES, :VANO, :VREF_DEB, :VVLR_DEB,
        :VPOR_DIA, :VPOR_HORA, 513, '');

    IF (OUT_FERIAS = 1) THEN
    BEGIN
        -- vacation pay of the month's days
        IF (IN_FUNADM <= IN_DTMESINI) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 9, :VMES, :VANO, :VREF_CRE, :VVLR_CRE,
                :VPOR_DIA, :VPOR_HORA, 0, '');

        VVAL = 0;
        VREF = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 10
          INTO VVAL, VREF;
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 10, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '');

        -- doubled vacation, on the days of the advance
        VVAL = 0;
        VREF = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 75
          INTO VVAL, VREF;
        IF (VREF <> VREF_DEB AND VREF > 0) THEN
        BEGIN
            VVAL = CAST(VVAL AS NUMERIC(18,4)) * VREF_DEB / VREF;
            VREF = VREF_DEB;
        END
        IF (VVAL > 0) THEN
        BEGIN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 75, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '');
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 76, :VMES, :VANO, CAST(:VREF AS NUMERIC(18,4)) / 3, :VVAL,
                :VPOR_DIA, :VPOR_HORA, 0, '');
        END

        -- the third on the vacation pay (37 carries 33.33 %)
        VVAL = 0;
        VREF = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 1 AND PROCOD = 9
          INTO VVAL, VREF;
        IF (VVAL > 0) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 37, :VMES, :VANO, CAST(:VREF AS NUMERIC(18,4)) / 3, :VVAL,
                :VPOR_DIA, :VPOR_HORA, 9, '');

        -- salary difference of a vacation begun in an earlier month
        IF (EXTRACT(YEAR FROM VINICIO) * 12 + EXTRACT(MONTH FROM VINICIO) < VMES_REF AND VREF > 0) THEN
        BEGIN
            VMES_ANT = IIF(VMES = 1, 12, VMES - 1);
            VANO_ANT = IIF(VMES = 1, VANO - 1, VANO);
            VSALARIO_MES = 0;
            VSALARIO_ANT = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
               AND MOVIMENTO = 1 AND PROCOD = 938
              INTO VSALARIO_MES;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO_ANT AND MES = :VMES_ANT
               AND MOVIMENTO = 1 AND PROCOD = 938
              INTO VSALARIO_ANT;
            IF (NOT (IN_FUNPAG = 5 AND VSALARIO_ANT = VPOR_HORA)
                AND VSALARIO_MES <> VSALARIO_ANT AND VSALARIO_ANT > 0) THEN
                EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 23, :VMES, :VANO, :VREF,
                    CAST(ABS(:VSALARIO_MES - :VSALARIO_ANT) AS NUMERIC(18,4))
                        / IIF(:IN_FUNPAG = 1, 30, EXTRACT(DAY FROM :IN_DTMESFIM)) * :VREF,
                    :VPOR_DIA, :VPOR_HORA, 0, '');
        END

        -- the vacation income tax: its base of the year and the tax of the month
        VVAL = NULL;
        VREF = 0;
        SELECT FIRST 1 VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO
           AND MOVIMENTO = 5 AND PROCOD = 918
         ORDER BY MES DESC
          INTO VVAL, VREF;
        IF (VVAL IS NOT NULL) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_FUNCIONARIO, 918, :VMES, :VANO,
                :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0, '', 0);
        VVAL = 0;
        VREF = 0;
        VHIST = '';
        SELECT VALOR, REFERENCIA, COALESCE(HISTORICO, '') FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 503
          INTO VVAL, VREF, VHIST;
        EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 503, :VMES, :VANO, :VREF, :VVAL, :VPOR_DIA, :VPOR_HORA, 0,
            SUBSTRING(:VHIST FROM 1 FOR 100));

        -- paid leave: this month's days less those of the next month
        VMES_SEG = IIF(VMES = 12, 1, VMES + 1);
        VANO_SEG = IIF(VMES = 12, VANO + 1, VANO);
        VVAL = 0;
        VREF = 0;
        VVAL2 = 0;
        VREF2 = 0;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = 5 AND PROCOD = 69
          INTO VVAL, VREF;
        SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :VANO_SEG AND MES = :VMES_SEG
           AND MOVIMENTO = 5 AND PROCOD = 69
          INTO VVAL2, VREF2;
        VVAL = VVAL - VVAL2;
        VREF = VREF - VREF2;
        IF (VVAL > 0) THEN
            EXECUTE PROCEDURE GRAVA(:IN_FUNCIONARIO, 69, :VMES, :VANO, :VREF, :VVAL, 0, 0, 0,
                'Dias de Licença remunerada ' || CAST(TRUNC(:VREF) AS INTEGER));
    END
    SUSPEND;
END^

SET TERM ; ^

-- The employer's INSS rate (in percent) on an employee's pay, the one rate
-- the vacation and 13th-salary provisions and their reports charge: the
-- establishment's FPAS rate, its work-accident rate (RAT) adjusted by its
-- accident prevention factor (FAP, a multiplier: RAT x FAP; an empty or zero
-- FAP leaves RAT as it is), the third parties' rate and the employee's own
-- additional accident rate (FUNSAT). IN_ID_FUNCIONARIO null gives the
-- establishment's rate alone.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_TAXA_PATRONAL (
    IN_ID_FILIAL INTEGER,
    IN_ID_FUNCIONARIO INTEGER)
RETURNS (
    OUT_TAXA NUMERIC(15,4))
AS
DECLARE VARIABLE VADICIONAL MOEDA;
BEGIN
    OUT_TAXA = 0;
    SELECT COALESCE(PERC_FPAS, 0)
         + COALESCE(PERC_ACIDENTE_TRABALHO, 0) * IIF(COALESCE(PERC_FAP, 0) > 0, PERC_FAP, 1)
         + COALESCE(PERC_TERCEIROS, 0)
      FROM FILIAIS WHERE ID_FILIAL = :IN_ID_FILIAL
      INTO OUT_TAXA;
    OUT_TAXA = COALESCE(OUT_TAXA, 0);
    VADICIONAL = 0;
    IF (IN_ID_FUNCIONARIO IS NOT NULL) THEN
        SELECT COALESCE(FUNSAT, 0) FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VADICIONAL;
    OUT_TAXA = OUT_TAXA + COALESCE(VADICIONAL, 0);
    SUSPEND;
END^

SET TERM ; ^

-- A provision of an employee's month, shared by the vacation (949) and the
-- 13th-salary (950) provisions: the salary and the average of variable
-- earnings, each times IN_FATOR (1.33333 the vacation third, or 1), plus
-- the FGTS (8 %) and the employer's INSS on them (FO_SP_TAXA_PATRONAL: the
-- establishment's FPAS, work-accident rate times the FAP and third-party
-- rates plus the employee's own rate, as the provision reports charge).
-- The rubric carries 1 %: the amount handed to the writer is the cost x 100
-- / 12, so that the row holds one twelfth of it; reference 100 / 12. Nothing
-- when the month has no salary value. IN_ROTULO follows "Salario" and
-- "Média" in the history. The vacation third is added as a third of the
-- amount, not as 0.33333 of it, so that 3000.00 gives 4000.00.
--
-- The average of variable earnings comes from FO_SP_MEDIA at an hour value
-- of salary / 220: for the vacation (949) purpose 27 of kind "F" with the
-- month's first day as base and final date; for the 13th (950) purpose 41
-- of kind "D" from 1 January to the month's first day.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_PROVISAO (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_SALARIO MOEDA,
    IN_CODIGO INTEGER,
    IN_FATOR NUMERIC(15,5),
    IN_ROTULO VARCHAR(10))
AS
DECLARE VARIABLE VMEDIA NUMERIC(18,6);
DECLARE VARIABLE VBASE NUMERIC(18,6);
DECLARE VARIABLE VTAXA NUMERIC(15,4);
DECLARE VARIABLE VFGTS NUMERIC(18,6);
DECLARE VARIABLE VINSS NUMERIC(18,6);
DECLARE VARIABLE VCUSTO NUMERIC(18,6);
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VFILIAL INTEGER;
BEGIN
    IF (COALESCE(IN_SALARIO, 0) <= 0) THEN
        EXIT;

    SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO INTO VFILIAL;
    SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(:VFILIAL, :IN_ID_FUNCIONARIO) INTO VTAXA;
    VTAXA = COALESCE(VTAXA, 0);

    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VMEDIA = 0;
    IF (IN_CODIGO = 949) THEN
        SELECT OUT_MED FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 27, :VPRIMEIRO, :VPRIMEIRO,
                                        CAST(:IN_SALARIO AS NUMERIC(18,4)) / 220, 'F')
          INTO VMEDIA;
    ELSE IF (IN_CODIGO = 950) THEN
        SELECT OUT_MED FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 41, CAST(:IN_ANO || '-1-1' AS DATE), :VPRIMEIRO,
                                        CAST(:IN_SALARIO AS NUMERIC(18,4)) / 220, 'D')
          INTO VMEDIA;
    VMEDIA = COALESCE(VMEDIA, 0);
    VBASE = IIF(IN_FATOR = 1.33333, IN_SALARIO + CAST(IN_SALARIO AS NUMERIC(18,6)) / 3, IN_SALARIO * IN_FATOR);
    VHIST = 'Salario' || IN_ROTULO || ': ' || CAST(VBASE AS NUMERIC(15,2));
    IF (VMEDIA > 0) THEN
    BEGIN
        VMEDIA = IIF(IN_FATOR = 1.33333, VMEDIA + VMEDIA / 3, VMEDIA * IN_FATOR);
        VHIST = VHIST || ' | Média' || IN_ROTULO || ': ' || CAST(VMEDIA AS NUMERIC(15,2));
        VBASE = VBASE + VMEDIA;
    END

    VFGTS = VBASE * 0.08;
    VINSS = VBASE * VTAXA / 100;
    VCUSTO = VBASE + VFGTS + VINSS;
    VHIST = VHIST || ' | INSS(' || CAST(VTAXA AS NUMERIC(15,2)) || '%): ' || CAST(VINSS AS NUMERIC(15,2))
                  || ' | FGTS(8%): ' || CAST(VFGTS AS NUMERIC(15,2));

    IF (VCUSTO > 0) THEN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_CODIGO, :IN_MES, :IN_ANO,
            CAST(100 AS NUMERIC(18,4)) / 12, :VCUSTO * 100 / 12, 0, 0, 0, :VHIST, 0);
END^

SET TERM ; ^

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

-- The monthly payroll (movement 1) of the employees of a selection batch for
-- one month. Called by the calculation screen (IN_CALC_RECISAO 0, the
-- payment date, the month's last day as IN_DT_AVISO) and by the termination
-- procedure for the month of a termination (IN_CALC_RECISAO 1, the
-- termination date as IN_DT_CALCULO and IN_DT_AFASTA, the notice date as
-- IN_DT_AVISO). IN_DT_AVISO empty is taken as IN_DT_CALCULO.
--
-- Every employee of the batch admitted by the month's end and not
-- terminated before or within the month (condition below 108) is
-- calculated in ascending id; his movement-1 rows of the month are replaced.
-- The stages run in a fixed order, since later stages read the rows (bases,
-- totals, the wage) that earlier ones wrote; every amount goes through the
-- event writer, and the clerk's entry of a rubric always takes the place of
-- its automatic amount.
--
-- Entries: the plain entries of the month; a programmed entry counts
-- through the copies FO_SP_GRAVA_EVENTOS_FIXO makes for the months it
-- covers, never in the month it was typed. Absences: the entry 512 counts
-- in days when typed as a quantity and in hours when typed as a reference.
-- Monthly pay: a day is a thirtieth of the month's pay in any month; the
-- days worked are counted by the calendar, at most 30, and a month worked
-- whole is 30 days, so a whole month (February as any other) pays the
-- salary; a month split by a vacation or a leave pays the days outside it
-- as 30 less their days in the month. The hourly paid keep the calendar.
-- Directors, self-employed and cooperative members pay a flat 11 % INSS,
-- capped at 11 % of the ceiling salary. The transport voucher deducts its
-- cost, at most 6 % of its base, and nothing when it costs nothing.
--
-- Months before January 1999 are locked (DATA_BLOQUEADA). Nothing is
-- caught here: any failure ends the run with the database's
-- error, and the caller rolls back the whole batch.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_MENSAL (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_DT_CALCULO DATE,
    IN_CALC_RECISAO SMALLINT,
    IN_FO_CALCULAR INTEGER,
    IN_DT_AVISO DATE,
    IN_DT_AFASTA DATE)
AS
    -- Working days (Monday to Saturday) and Sundays between two dates, a
    -- holiday counting as a Sunday; none when the span is empty.
    DECLARE PROCEDURE DIAS_UTEIS (IN_INI DATE, IN_FIM DATE)
    RETURNS (O_UTEIS INTEGER, O_DOMINGOS INTEGER)
    AS
    BEGIN
        O_UTEIS = 0;
        O_DOMINGOS = 0;
        IF (IN_INI <= IN_FIM) THEN
            SELECT OUT_SEGUNDA + OUT_TERCA + OUT_QUARTA + OUT_QUINTA + OUT_SEXTA + OUT_SABADO, OUT_DOMINGO
              FROM FU_DIA_SEMANA_NO_MES(:IN_INI, :IN_FIM)
              INTO O_UTEIS, O_DOMINGOS;
        SUSPEND;
    END

    -- An amount as the clerk reads it: thousands with a dot, cents after a
    -- comma (1.400,00).
    DECLARE FUNCTION REAIS (IN_V NUMERIC(18,2))
    RETURNS VARCHAR(30)
    AS
    DECLARE VARIABLE VINTEIRO VARCHAR(20);
    DECLARE VARIABLE VMILHARES VARCHAR(30);
    DECLARE VARIABLE VCENTAVOS BIGINT;
    BEGIN
        VINTEIRO = CAST(TRUNC(ABS(IN_V)) AS BIGINT);
        VCENTAVOS = CAST(ABS(IN_V) * 100 AS BIGINT) - CAST(TRUNC(ABS(IN_V)) AS BIGINT) * 100;
        VMILHARES = '';
        WHILE (CHAR_LENGTH(VINTEIRO) > 3) DO
        BEGIN
            VMILHARES = '.' || RIGHT(VINTEIRO, 3) || VMILHARES;
            VINTEIRO = LEFT(VINTEIRO, CHAR_LENGTH(VINTEIRO) - 3);
        END
        VMILHARES = VINTEIRO || VMILHARES || ',' || LPAD(VCENTAVOS, 2, '0');
        IF (IN_V < 0) THEN
            VMILHARES = '-' || VMILHARES;
        RETURN VMILHARES;
    END

-- the run
DECLARE VARIABLE VRESCISAO SMALLINT;
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VMES_ANT SMALLINT;
DECLARE VARIABLE VANO_ANT SMALLINT;
DECLARE VARIABLE VAVISO DATE;
DECLARE VARIABLE VDED_DEP MOEDA;
DECLARE VARIABLE VIND_SAL MOEDA;
DECLARE VARIABLE VIND_HMT MOEDA;
DECLARE VARIABLE VUTEIS_MES INTEGER;
DECLARE VARIABLE VDOMINGOS_MES INTEGER;
DECLARE VARIABLE VUTEIS_APOS INTEGER;
DECLARE VARIABLE VDOMINGOS_APOS INTEGER;
DECLARE VARIABLE VAUX_INT INTEGER;
-- the employee
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VFUNMOB CHAR(1);
DECLARE VARIABLE VFUNPIN MOEDA;
DECLARE VARIABLE VFUNVAT SMALLINT;
DECLARE VARIABLE VFUNALM SMALLINT;
DECLARE VARIABLE VFUNCEB SMALLINT;
DECLARE VARIABLE VFUNCAM SMALLINT;
DECLARE VARIABLE VFUNPER MOEDA;
DECLARE VARIABLE VFUNANU SMALLINT;
DECLARE VARIABLE VFUNBIE SMALLINT;
DECLARE VARIABLE VFUNQUI SMALLINT;
DECLARE VARIABLE VFUNNOT SMALLINT;
DECLARE VARIABLE VFUNPEN MOEDA;
DECLARE VARIABLE VFUNPRO SMALLINT;
DECLARE VARIABLE VFUNCSI SMALLINT;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
DECLARE VARIABLE VFUNHAT SMALLINT;
DECLARE VARIABLE VARRED_MENSAL MOEDA;
DECLARE VARIABLE VARRED_HORA MOEDA;
DECLARE VARIABLE VPERC_ALMOCO MOEDA;
DECLARE VARIABLE VPERC_CESTA MOEDA;
DECLARE VARIABLE VPERC_CAFE MOEDA;
DECLARE VARIABLE VSINCFD MOEDA;
DECLARE VARIABLE VSINVCC MOEDA;
DECLARE VARIABLE VSINSMC MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VDEP_SAF INTEGER;
DECLARE VARIABLE VDEP_IRF INTEGER;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE P_HOR_MES MOEDA_CALC;
DECLARE VARIABLE P_HOR_DIA MOEDA_CALC;
DECLARE VARIABLE VADM_NO_MES SMALLINT;
DECLARE VARIABLE VUTEIS INTEGER;
DECLARE VARIABLE VDOMINGOS INTEGER;
DECLARE VARIABLE VTEM_LANC SMALLINT;
DECLARE VARIABLE VFALTAS SMALLINT;
DECLARE VARIABLE VSEMANAS SMALLINT;
DECLARE VARIABLE VFALTA_QTD MOEDA;
DECLARE VARIABLE VFALTA_REF MOEDA;
DECLARE VARIABLE VFALTA_VAL MOEDA;
DECLARE VARIABLE VFALTA_DIAS MOEDA_CALC;
DECLARE VARIABLE VFALTA_HORAS MOEDA_CALC;
DECLARE VARIABLE VRUBRICA INTEGER;
DECLARE VARIABLE VDIAS MOEDA_CALC;
DECLARE VARIABLE VDIAS_CAL INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VINI_DIA SMALLINT;
DECLARE VARIABLE VFIM_DIA SMALLINT;
DECLARE VARIABLE VFERIAS SMALLINT;
DECLARE VARIABLE VFER_REF MOEDA_CALC;
DECLARE VARIABLE VFER_VALOR MOEDA_CALC;
DECLARE VARIABLE VAFASTADO INTEGER;
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VDEPARTAMENTO INTEGER;
-- an entry and the rows read back
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VBASE_REF MOEDA;
DECLARE VARIABLE VCHEIO MOEDA_CALC;
DECLARE VARIABLE VMESES INTEGER;
DECLARE VARIABLE VPERC MOEDA;
DECLARE VARIABLE VCUSTO MOEDA;
DECLARE VARIABLE VLIMITE MOEDA_CALC;
DECLARE VARIABLE VINSS_VALOR MOEDA_CALC;
DECLARE VARIABLE VINSS_TAXA MOEDA;
DECLARE VARIABLE VIR_VALOR MOEDA_CALC;
BEGIN
    VRESCISAO = IIF(COALESCE(IN_CALC_RECISAO, 0) = 1, 1, 0);
    -- the period lock: nothing before January 1999
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);
    VMES_ANT = IIF(IN_MES = 1, 12, IN_MES - 1);
    VANO_ANT = IIF(IN_MES = 1, IN_ANO - 1, IN_ANO);
    VAVISO = COALESCE(IN_DT_AVISO, IN_DT_CALCULO, VULTIMO);

    -- deduction per IRRF dependant of the table in force
    VDED_DEP = 0;
    SELECT FIRST 1 COALESCE(DEDUCAO_DEP, 0) FROM IRRF_MES
     WHERE ANO * 100 + MES <= :IN_ANO * 100 + :IN_MES
     ORDER BY ANO DESC, MES DESC
      INTO VDED_DEP;
    -- the month's indices: minimum wage and working days (counted when the
    -- month has no row of its own)
    VIND_SAL = NULL;
    VIND_HMT = NULL;
    SELECT INDSAL, INDHMT FROM FO_INDICES WHERE ANOMOV = :IN_ANO AND MESMOV = :IN_MES INTO VIND_SAL, VIND_HMT;
    IF (VIND_SAL IS NULL) THEN
        SELECT FIRST 1 INDSAL FROM FO_INDICES
         WHERE ANOMOV * 100 + MESMOV <= :IN_ANO * 100 + :IN_MES
         ORDER BY ANOMOV DESC, MESMOV DESC
          INTO VIND_SAL;
    VIND_SAL = COALESCE(VIND_SAL, 0);
    SELECT O_UTEIS, O_DOMINGOS FROM DIAS_UTEIS(:VPRIMEIRO, :VULTIMO) INTO VUTEIS_MES, VDOMINGOS_MES;
    IF (VIND_HMT IS NULL) THEN
        VIND_HMT = VUTEIS_MES;
    -- a termination run: working days and Sundays after the termination
    VUTEIS_APOS = 0;
    VDOMINGOS_APOS = 0;
    IF (VRESCISAO = 1 AND IN_DT_AFASTA IS NOT NULL) THEN
        SELECT O_UTEIS, O_DOMINGOS
          FROM DIAS_UTEIS(DATEADD(1 DAY TO :IN_DT_AFASTA),
                          DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM :IN_DT_AFASTA) DAY TO :IN_DT_AFASTA))))
          INTO VUTEIS_APOS, VDOMINGOS_APOS;

    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS', NULL);

    -- The batch drives the walk, read in its key order (the employee's id):
    -- the "+ 0" keeps the small company table from leading the join, which
    -- would walk every employee of the company on each call.
    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, TRIM(F.FUNCAT), F.FUNADM, F.FUNPAG, F.FUNMOB, COALESCE(F.FUNPIN, 0),
               F.FUNVAT, F.FUNALM, F.FUNCEB, F.FUNCAM, COALESCE(F.FUNPER, 0), F.FUNANU, F.FUNBIE, F.FUNQUI,
               F.FUNNOT, COALESCE(F.FUNPEN, 0), F.FUNPRO, F.FUNCSI, F.P_ALIM_TIPO, F.FUNHAT,
               COALESCE(E.ARRED_MENSALISTA, 0), COALESCE(E.ARRED_HORISTA, 0),
               COALESCE(E.PERC_ALMOCO, 0), COALESCE(E.PERC_CESTA_BASICA, 0), COALESCE(E.PERC_CAFE_MANHA, 0),
               COALESCE(S.SINCFD, 0), COALESCE(S.SINVCC, 0), COALESCE(S.SINSMC, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
          LEFT JOIN FO_SINDICATOS S ON S.SINCOD = F.FUNSIN
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
         ORDER BY C.ID_FO_CALCULAR, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VCAT, VADM, VFUNPAG, VFUNMOB, VFUNPIN,
               VFUNVAT, VFUNALM, VFUNCEB, VFUNCAM, VFUNPER, VFUNANU, VFUNBIE, VFUNQUI,
               VFUNNOT, VFUNPEN, VFUNPRO, VFUNCSI, VALIM_TIPO, VFUNHAT,
               VARRED_MENSAL, VARRED_HORA, VPERC_ALMOCO, VPERC_CESTA, VPERC_CAFE,
               VSINCFD, VSINVCC, VSINSMC
    DO
    BEGIN
        -- 1. condition at the month's first day: not yet admitted (0) or
        --    terminated (108, 109) is left untouched
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :VID) INTO VCOND;
        IF (VCOND IS NULL OR VCOND = 0 OR VCOND >= 108) THEN
            CONTINUE;

        -- the department in force at the month's first day, looked up once
        -- for all his rows (the row trigger of FO_EVENTOS_CALCULADOS reads it)
        VDEPARTAMENTO = NULL;
        SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(:VID, :VPRIMEIRO) INTO VDEPARTAMENTO;
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO',
            VID || ';' || IN_ANO || ';' || IN_MES || ';' || COALESCE(VDEPARTAMENTO, 0));

        -- 2. the month's rows of movement 1 are replaced
        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1;
        -- the net pay (905) is written once, before the first stage that reads it
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 1);

        -- 3. repeating entries
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(1, :VID, :IN_MES, :IN_ANO);

        -- 4. dependants at the month's last day
        VDEP_SAF = 0;
        VDEP_IRF = 0;
        SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:VID, :VULTIMO) INTO VDEP_SAF, VDEP_IRF;
        VDEP_SAF = COALESCE(VDEP_SAF, 0);
        VDEP_IRF = COALESCE(VDEP_IRF, 0);

        -- 5. pay values of the month; working days and Sundays from the
        --    admission when admitted within the month
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, :IN_MES, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL; P_HOR_MES = NULL; P_HOR_DIA = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA, OUT_HORAS_MES, OUT_HORAS_DIA
          FROM FO_QUANTO_GANHA(:VDIAS_MES, :IN_ANO, :IN_MES, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR, P_HOR_MES, P_HOR_DIA;
        -- a day of monthly pay is a thirtieth of the month
        VDIVISOR = IIF(VFUNPAG = '1', 30, VDIAS_MES);
        VDIAS_CAL = NULL;
        VADM_NO_MES = IIF(VADM BETWEEN VPRIMEIRO AND VULTIMO, 1, 0);
        IF (VADM_NO_MES = 1) THEN
            SELECT O_UTEIS, O_DOMINGOS FROM DIAS_UTEIS(:VADM, :VULTIMO) INTO VUTEIS, VDOMINGOS;
        ELSE
        BEGIN
            VUTEIS = VUTEIS_MES;
            VDOMINGOS = VDOMINGOS_MES;
        END

        -- 4 (cont.). number of IRRF dependants
        IF (VDEP_IRF > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 937, :IN_MES, :IN_ANO, 0, :VDEP_IRF, :P_DIA, :P_HOR, 0, '', 0);

        -- 6. salary of the month and the bases of overtime and night premium
        IF (P_MES > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 938, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR, 0, '', 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 960, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR,
                938, 'Salario Hora', 0);
            IF (VFUNNOT > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 958, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR,
                    938, 'Salario Hora', 0);
        END

        -- 7. insalubrity base: minimum wage, union minimum or the salary
        IF (VFUNPIN > 0) THEN
        BEGIN
            VBASE = CASE VFUNMOB WHEN 'M' THEN VIND_SAL WHEN 'P' THEN VSINSMC WHEN 'B' THEN P_MES ELSE 0 END;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 965, :IN_MES, :IN_ANO, 100, :VBASE, :P_DIA, :P_HOR,
                    0, 'Tipo Base ' || :VFUNMOB, 0);
        END

        -- 8. the absence register replaces the entries 512 and 538
        VFALTAS = 0;
        VSEMANAS = 0;
        IF (EXISTS(SELECT 1 FROM FO_MOVIMENTO_FALTAS
                    WHERE ID_FUNCIONARIO = :VID
                      AND DATA BETWEEN DATEADD(-7 DAY TO :VPRIMEIRO) AND :VULTIMO)) THEN
            SELECT OUT_FALTA, OUT_DSR FROM FO_SP_EVENTOS_FALTAS_DSR(:VID, :VPRIMEIRO, :VULTIMO) INTO VFALTAS, VSEMANAS;
        IF (VFALTAS > 0 OR VSEMANAS > 0) THEN
        BEGIN
            DELETE FROM FO_EVENTOS_LANCADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1
               AND PROCOD IN (512, 538) AND COALESCE(REPETIR_MESES, 0) = 0;
            IF (VFALTAS > 0) THEN
                INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                    DIGMES, DIGINC, DIGREF, DIGQTD, DIGPCT, DIGVAL, ID_EMPRESA, REPETIR_MESES)
                VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :VID, 512, :IN_ANO, :IN_MES, 1,
                    :VPRIMEIRO, 0, 0, :VFALTAS, 0, 0, :VEMPRESA, 0);
            IF (VSEMANAS > 0) THEN
                INSERT INTO FO_EVENTOS_LANCADOS (ID_EVENTOS_LANCADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                    DIGMES, DIGINC, DIGREF, DIGQTD, DIGPCT, DIGVAL, ID_EMPRESA, REPETIR_MESES)
                VALUES (GEN_ID(GEN_ID_EVENTOS_LANCADOS, 1), :VID, 538, :IN_ANO, :IN_MES, 1,
                    :VPRIMEIRO, 0, 0, :VSEMANAS, 0, 0, :VEMPRESA, 0);
        END

        VTEM_LANC = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 1 AND COALESCE(REPETIR_MESES, 0) = 0), 1, 0);

        -- bases the clean-up (37) removes are not written at all: 928 and
        -- 929 outside a termination; 961 without family-allowance
        -- dependants, unless an entry could bring them (936 typed)
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS',
            IIF(VRESCISAO = 0,
                VID || ';1;' || IN_ANO || ';' || IN_MES || '|928|929|' || IIF(VDEP_SAF = 0 AND VTEM_LANC = 0, '961|', ''),
                NULL));

        -- 9. the other entries, in the rubrics' order
        IF (VTEM_LANC = 1) THEN
            FOR SELECT L.PROCOD
                  FROM FO_EVENTOS_LANCADOS L
                  JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
                 WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 1
                   AND COALESCE(L.REPETIR_MESES, 0) = 0
                   AND L.PROCOD NOT BETWEEN 50 AND 60 AND L.PROCOD <> 510
                 ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
                  INTO VCOD
            DO
            BEGIN
                IF (NOT EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 1 AND PROCOD = :VCOD AND LANCAMENTO <> 0)) THEN
                BEGIN
                    SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1)
                      INTO VL, VLV, VLR;
                    IF (VLV = 0 AND VLR <> 0) THEN
                        VLV = P_MES * VLR / P_HOR_MES;
                    IF (VLV <> 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                            :P_DIA, :P_HOR, 0, '', 1);
                END
            END

        -- 10. absences of the month: days when typed as a quantity, hours
        --     when typed as a reference
        VFALTA_DIAS = 0;
        VFALTA_HORAS = 0;
        IF (VTEM_LANC = 1) THEN
        BEGIN
            VFALTA_QTD = NULL;
            SELECT FIRST 1 COALESCE(DIGQTD, 0), COALESCE(DIGREF, 0), COALESCE(DIGVAL, 0)
              FROM FO_EVENTOS_LANCADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 512
               AND COALESCE(REPETIR_MESES, 0) = 0
             ORDER BY ID_EVENTOS_LANCADOS
              INTO VFALTA_QTD, VFALTA_REF, VFALTA_VAL;
            IF (VFALTA_QTD IS NOT NULL AND VFALTA_VAL = 0) THEN
            BEGIN
                IF (VFALTA_QTD <> 0) THEN
                BEGIN
                    VFALTA_DIAS = VFALTA_QTD;
                    VFALTA_HORAS = VFALTA_QTD * 8;
                END
                ELSE IF (VFALTA_REF <> 0) THEN
                BEGIN
                    VFALTA_HORAS = VFALTA_REF;
                    IF (P_HOR_MES > 0) THEN
                        VFALTA_DIAS = CAST(VFALTA_REF AS NUMERIC(18,4)) * VDIVISOR / P_HOR_MES;
                END
            END
        END

        -- 11. the wage rubric by category
        VRUBRICA = CASE VCAT WHEN '721' THEN 49 WHEN '722' THEN 66 WHEN '701' THEN 62 WHEN '738' THEN 62
                             WHEN '711' THEN 64 WHEN '731' THEN 63 WHEN '734' THEN 65 WHEN '901' THEN 90
                             ELSE IIF(VFUNPAG = '1', 1, 2) END;

        -- 12. the wage: the clerk's entry, else the days worked
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VRUBRICA, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            VVALOR = VLV;
            VREF = VLR;
            VDIAS = 0;
        END
        ELSE IF (VADM_NO_MES = 0) THEN
        BEGIN
            IF (VRUBRICA <> 2) THEN
            BEGIN
                VDIAS_CAL = EXTRACT(DAY FROM VAVISO);
                VDIAS = VDIAS_CAL;
                IF (VFUNPAG = '1') THEN
                    VDIAS = IIF(VDIAS_CAL >= VDIAS_MES, 30, MINVALUE(VDIAS_CAL, 30));
                VVALOR = P_MES * VDIAS / VDIVISOR;
            END
            ELSE
            BEGIN
                IF (VFUNPRO = 1) THEN
                    VDIAS = IIF(P_DIA <> 0, CAST(P_MES AS NUMERIC(18,4)) / P_DIA, 0);
                ELSE
                    VDIAS = VIND_HMT;
                IF (VRESCISAO = 1) THEN
                BEGIN
                    SELECT O_UTEIS FROM DIAS_UTEIS(DATEADD(1 DAY TO :VAVISO),
                        DATEADD(-1 DAY TO DATEADD(1 MONTH TO DATEADD(1 - EXTRACT(DAY FROM :VAVISO) DAY TO :VAVISO))))
                      INTO VAUX_INT;
                    VDIAS = VDIAS - VAUX_INT;
                END
                VVALOR = IIF(VFUNPRO = 1, P_MES, VDIAS * P_HOR_DIA * P_HOR);
            END
            VREF = VDIAS;
        END
        ELSE
        BEGIN
            VINI_DIA = EXTRACT(DAY FROM VADM);
            IF (VRESCISAO = 1) THEN
            BEGIN
                VFIM_DIA = EXTRACT(DAY FROM VAVISO);
                IF (VFIM_DIA >= VDIAS_MES) THEN
                    VFIM_DIA = VDIAS_MES;
                VDIAS = VFIM_DIA - VINI_DIA + 1;
            END
            ELSE IF (VRUBRICA <> 2) THEN
            BEGIN
                VFIM_DIA = VDIAS_MES;
                VDIAS = VDIAS_MES - VINI_DIA + 1;
            END
            ELSE
                VDIAS = VUTEIS;
            VDIAS_CAL = VDIAS;
            IF (VFUNPAG = '1' AND VRUBRICA <> 2) THEN
                VDIAS = IIF(VINI_DIA = 1 AND VFIM_DIA = VDIAS_MES, 30, MINVALUE(VDIAS_CAL, 30));
            VVALOR = P_MES * VDIAS / VDIVISOR;
            VREF = VDIAS;
        END

        -- 13. vacation days within the month
        SELECT OUT_REFER, OUT_VALOR, OUT_FERIAS
          FROM FO_SP_CALCULO_MENSAL_FERIAS(:VID, IIF(:VFUNPAG SIMILAR TO '[0-9]', CAST(:VFUNPAG AS INTEGER), 0), :VADM,
               :VPRIMEIRO, IIF(:VRESCISAO = 1, :IN_DT_CALCULO, :VULTIMO), :VRUBRICA, :VDIAS, :VSALARIO, :VREF, :VVALOR)
          INTO VFER_REF, VFER_VALOR, VFERIAS;
        VFERIAS = COALESCE(VFERIAS, 0);
        IF (VFER_REF >= 0) THEN
        BEGIN
            VREF = VFER_REF;
            VDIAS = VFER_REF;
            VVALOR = VFER_VALOR;
        END

        -- 14. leaves: their rubrics, and their days off the wage
        IF (VCOND <> 101) THEN
        BEGIN
            VAFASTADO = 0;
            SELECT OUT_DIAS FROM FO_SP_EVENTO_AFASTAMENTO(:VID, :IN_MES, :IN_ANO, :VDIAS_MES, :P_MES, 1, 1)
              INTO VAFASTADO;
            IF (VAFASTADO > 0) THEN
            BEGIN
                -- the monthly paid: the month's thirtieths less the leave's
                -- days (the company's leave rubrics pay those at a
                -- thirtieth each), none when the leave takes every day; in a
                -- month employed whole the leave's days are thirtieths
                -- already (a leave to the month's end takes 30 less the
                -- calendar days worked before it)
                IF (VFUNPAG = '1' AND VRUBRICA <> 2 AND VDIAS_CAL IS NOT NULL AND VADM_NO_MES = 0
                    AND VDIAS_CAL >= VDIAS_MES) THEN
                    VDIAS = MAXVALUE(0, VDIAS - MINVALUE(VAFASTADO, 30));
                ELSE IF (VFUNPAG = '1' AND VRUBRICA <> 2 AND VDIAS_CAL IS NOT NULL) THEN
                    VDIAS = IIF(VAFASTADO >= VDIAS_CAL, 0, MAXVALUE(0, VDIAS - MINVALUE(VAFASTADO, VDIAS_MES)));
                ELSE
                    VDIAS = VDIAS - MINVALUE(VAFASTADO, VDIAS_MES);
                VVALOR = P_MES * VDIAS / VDIVISOR;
                VREF = VDIAS;
            END
        END

        -- 15. the wage is written
        IF (VRESCISAO = 1 AND EXTRACT(YEAR FROM VAVISO) * 12 + EXTRACT(MONTH FROM VAVISO) <> IN_ANO * 12 + IN_MES) THEN
            VVALOR = 0;
        IF (VVALOR > 0) THEN
        BEGIN
            VHIST = '';
            IF (VRUBRICA = 2 AND P_HOR <> 0) THEN
                VREF = VVALOR / P_HOR;
            -- the union's minimum in place of a lower registered salary
            -- says so in the wage's history
            IF (VFUNPAG = '1' AND VCAT IN ('101', '104', '105', '901') AND VSINSMC > VSALARIO
                AND P_MES = VSINSMC) THEN
                VHIST = 'Piso da categoria: ' || REAIS(VSINSMC) || ' (salário cadastrado ' || REAIS(VSALARIO) || ')';
            IF (VFUNPRO = 1) THEN
                VHIST = '+ (Horas semanais: ' || SUBSTRING(CAST(CAST(P_HOR_MES / 4.5 AS NUMERIC(15,4)) AS VARCHAR(20)) FROM 1 FOR 8)
                     || ' * 4,5)';
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VRUBRICA, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                :P_DIA, :P_HOR, 0, :VHIST, :VL);
        END

        -- 16. number of family-allowance dependants
        IF (VDEP_SAF > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 936, :IN_MES, :IN_ANO, 0, :VDEP_SAF, :P_DIA, :P_HOR, 0, '', 0);

        -- 17. insalubrity on the days of the month worked
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 7, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF ((VL = 0 OR VLV = 0) AND VFUNPIN > 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 965
              INTO VBASE;
            VCHEIO = VBASE * VFUNPIN / 100;
            IF (VL = 1) THEN
                VDIAS = VLR;
            ELSE IF (VFALTA_DIAS > 0) THEN
                VDIAS = VDIVISOR - VFALTA_DIAS;
            ELSE IF (VFUNPAG = '1') THEN
                BEGIN
                    VDIAS = 0;
                    SELECT REFERENCIA FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 1
                      INTO VDIAS;
                END
            ELSE
            BEGIN
                -- the hourly wage's reference is in hours: back to days
                VDIAS = 0;
                SELECT REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 2
                  INTO VDIAS;
                VDIAS = IIF(P_HOR_DIA > 0, CAST(VDIAS AS NUMERIC(18,4)) / P_HOR_DIA, 0);
            END
            VVALOR = VCHEIO * VDIAS / VDIVISOR;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 7, :IN_MES, :IN_ANO, :VDIAS, :VVALOR,
                    :P_DIA, :P_HOR, 965, '', :VL);
        END

        -- 18. union contribution: a day's pay in March, or in the month after
        --     an admission later in the year
        IF (VFUNCSI = 1) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 507, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VBASE = 0; VBASE_REF = 0;
                SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 7
                  INTO VBASE, VBASE_REF;
                VCHEIO = IIF(VBASE_REF <> 0, CAST(VBASE AS NUMERIC(18,4)) / VBASE_REF * VDIVISOR, 0);
                VHIST = '';
                IF (VCHEIO > 0) THEN
                    VHIST = '+[7] (Valor: ' || CAST(VCHEIO AS NUMERIC(15,2)) || ') + ';
                VVALOR = 0;
                IF (IN_MES = 3) THEN
                    VVALOR = P_MES + VCHEIO;
                ELSE IF (IN_MES > 3 AND EXTRACT(YEAR FROM VADM) = IN_ANO AND EXTRACT(MONTH FROM VADM) = IN_MES - 1) THEN
                    VVALOR = P_MES + VCHEIO;
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 507, :IN_MES, :IN_ANO, 1, :VVALOR / 30,
                        :P_DIA, :P_HOR, 0, :VHIST || '[938] / (30 dias)', 0);
            END
        END

        -- 19. paid weekly rest of the hourly paid (not in a vacation month)
        IF (VFUNPAG <> '1' AND VFERIAS = 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 3, :P_DIA, :P_HOR, 1) INTO VL;
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 2
              INTO VBASE;
            IF (VL = 0 AND (VBASE > 0 OR (VRESCISAO = 1 AND VAVISO < IN_DT_AFASTA))) THEN
            BEGIN
                VHIST = '';
                IF (VFUNPRO = 1) THEN
                BEGIN
                    IF (VFUNHAT = 1) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 67, :IN_MES, :IN_ANO, 0, :P_MES,
                            :P_DIA, :P_HOR, 938, '', 0);
                    VBASE = 0;
                    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 942
                      INTO VBASE;
                    VVALOR = CAST(VBASE AS NUMERIC(18,4)) / 6;
                    VREF = IIF(P_HOR <> 0, VVALOR / P_HOR, 0);
                    VHIST = '+ 1/6 sobre [942]';
                END
                ELSE
                BEGIN
                    VREF = (VDOMINGOS - IIF(VRESCISAO = 1, VDOMINGOS_APOS, 0)) * P_HOR_DIA;
                    VVALOR = VREF * P_HOR;
                END
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 3, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                        :P_DIA, :P_HOR, 0, :VHIST, 0);
            END
        END

        -- 20. the fortnightly advance of the month
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 902, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0; VBASE_REF = 0;
            SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 2 AND PROCOD = 903
              INTO VBASE, VBASE_REF;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 902, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                    :P_DIA, :P_HOR, 903, '', 0);
        END

        -- 21. hazard premium
        IF (VFUNPER > 0 OR VTEM_LANC = 1) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_PERICULOSIDADE(:VID, :VPRIMEIRO, 1, :P_DIA, :P_HOR);

        -- 22. seniority premiums on the seniority base
        IF (VFUNANU > 0 OR VFUNBIE > 0 OR VFUNQUI > 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 947
              INTO VBASE;
            VMESES = (IN_ANO - EXTRACT(YEAR FROM VADM)) * 12 + (IN_MES - EXTRACT(MONTH FROM VADM));
            VCOD = 42;
            WHILE (VBASE > 0 AND VCOD IS NOT NULL) DO
            BEGIN
                VL = 0;
                IF (VTEM_LANC = 1) THEN
                    SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1) INTO VL;
                IF (VL = 0 AND ((VCOD = 42 AND VFUNANU > 0) OR (VCOD = 17 AND VFUNBIE > 0) OR (VCOD = 61 AND VFUNQUI > 0))) THEN
                BEGIN
                    VPERC = 0;
                    IF (VCOD = 42) THEN
                        SELECT FIRST 1 PERCENTUAL FROM FO_ANUENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    ELSE IF (VCOD = 17) THEN
                        SELECT FIRST 1 PERCENTUAL FROM FO_BIENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    ELSE
                        SELECT FIRST 1 PERCENTUAL FROM FO_QUINQUENIO WHERE ID_EMPRESA = :VEMPRESA AND MESES > :VMESES
                         ORDER BY MESES INTO VPERC;
                    VPERC = COALESCE(VPERC, 0);
                    IF (VPERC > 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VPERC,
                            :VBASE * :VPERC / 100, :P_DIA, :P_HOR, 947,
                            '(' || :VMESES || ' Meses a ' || CAST(TRUNC(:VPERC) AS INTEGER) || '%)', 0);
                END
                VCOD = CASE VCOD WHEN 42 THEN 17 WHEN 17 THEN 61 ELSE NULL END;
            END
        END

        -- 23. night premium
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 60, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            IF (VLV = 0 OR VLR <> -100) THEN
            BEGIN
                VBASE = 0;
                SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 958
                  INTO VBASE;
                VLV = IIF(P_HOR_MES <> 0, CAST(VBASE AS NUMERIC(18,4)) * VLR / P_HOR_MES, 0);
            END
            IF (VLV > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 60, :IN_MES, :IN_ANO, :VLR, :VLV,
                    :P_DIA, :P_HOR, 958, '', 1);
        END
        ELSE IF (VFUNNOT > 0) THEN
        BEGIN
            VREF = VDIAS_MES * 8 - VFALTA_HORAS;
            VVALOR = VREF * P_HOR;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 60, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                    :P_DIA, :P_HOR, 0, '', 0);
        END

        -- 24. overtime on the overtime base (the rubric's percentage applies in the writer)
        IF (VTEM_LANC = 1) THEN
            FOR SELECT DISTINCT PROCOD FROM FO_EVENTOS_LANCADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1
                   AND PROCOD BETWEEN 50 AND 59 AND COALESCE(REPETIR_MESES, 0) = 0
                 ORDER BY PROCOD
                  INTO VCOD
            DO
            BEGIN
                SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, 1)
                  INTO VL, VLV, VLR;
                IF (VLV > 0) THEN
                BEGIN
                    IF (VLR > 0) THEN
                    BEGIN
                        VBASE = 0;
                        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 960
                          INTO VBASE;
                        VLV = IIF(P_HOR_MES <> 0, CAST(VBASE AS NUMERIC(18,4)) * VLR / P_HOR_MES, 0);
                    END
                    ELSE
                        VLR = -100;
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 960, '', 1);
                END
            END

        -- 25. weekly rest on variable earnings
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 31, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 912
              INTO VBASE;
            VUTEIS = VUTEIS - IIF(VRESCISAO = 1, VUTEIS_APOS, 0);
            VDOMINGOS = VDOMINGOS - IIF(VRESCISAO = 1, VDOMINGOS_APOS, 0);
            IF (VBASE > 0 AND VUTEIS > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 31, :IN_MES, :IN_ANO,
                    :VDOMINGOS + CAST(:VUTEIS AS NUMERIC(9,2)) / 100,
                    CAST(:VBASE AS NUMERIC(18,4)) / :VUTEIS * :VDOMINGOS, :P_DIA, :P_HOR, 912,
                    ' (Dias DSR = ' || :VDOMINGOS || ' e dias úteis = ' || :VUTEIS || ')', 0);
        END

        -- 26. confederative contribution
        IF (VCAT IN ('101', '105')) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 517, :P_DIA, :P_HOR, 1) INTO VL;
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 915
              INTO VBASE;
            IF (VL = 0 AND VBASE > 0) THEN
            BEGIN
                VVALOR = IIF(VSINCFD > 0, VBASE * VSINCFD / 100, 0) + IIF(VSINVCC > 0, VSINVCC, 0);
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 517, :IN_MES, :IN_ANO, :VSINCFD, :VVALOR,
                        :P_DIA, :P_HOR, 915, '', 0);
            END
        END

        -- 27. alimony on the gross pay
        IF (COALESCE(VALIM_TIPO, '') <> 'L') THEN
        BEGIN
            VL = 0; VLV = 0; VLR = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 510, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
            IF (VL = 1) THEN
            BEGIN
                IF (VLV > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 510, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 0, '', 1);
            END
            ELSE IF (VALIM_TIPO = 'B' AND VFUNPEN > 0) THEN
            BEGIN
                VBASE = 0;
                SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 914
                  INTO VBASE;
                IF (VBASE * VFUNPEN / 100 > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 510, :IN_MES, :IN_ANO, :VFUNPEN,
                        :VBASE * :VFUNPEN / 100, :P_DIA, :P_HOR, 914, '', 0);
            END
        END

        -- 28. family allowance
        IF (VRESCISAO = 0 AND (VDEP_SAF > 0 OR VTEM_LANC = 1)) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_SAL_FAMILIA(:VID, :VPRIMEIRO, NULL, 1, :P_DIA, :P_HOR, 0);

        -- 29. deduction for IRRF dependants
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 921, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0 AND VDEP_IRF > 0 AND VDEP_IRF * VDED_DEP > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 921, :IN_MES, :IN_ANO, :VDEP_IRF, :VDEP_IRF * :VDED_DEP,
                :P_DIA, :P_HOR, 0, '', 0);

        -- 30. the INSS entered by the clerk as an IRRF deduction base
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 922, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0 AND VTEM_LANC = 1) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 501
              INTO VBASE;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 922, :IN_MES, :IN_ANO, 0, :VBASE,
                    :P_DIA, :P_HOR, 501, '', 0);
        END

        -- 31. transport voucher: its cost, at most the rubric's percentage of
        --     its base; the clerk's rows of the month first
        IF (VFUNVAT = 1) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 520, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VPERC = 0;
                SELECT PROPCT FROM FO_EVENTOS WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = 520 INTO VPERC;
                IF (VPERC > 0) THEN
                BEGIN
                    SELECT COALESCE(SUM(VALOR_TOTAL), 0) FROM FO_VT_CALCULADO
                     WHERE ID_FUNCIONARIO = :VID AND MOVIMENTO = :VPRIMEIRO AND LANCAMENTO = 1
                      INTO VCUSTO;
                    IF (VCUSTO = 0) THEN
                        SELECT COALESCE(OUT_VALOR_VT, 0) FROM FO_SP_CALCULO_VT(:IN_ANO, :IN_MES, :VID) INTO VCUSTO;
                    VBASE = 0;
                    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
                     WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1 AND PROCOD = 946
                      INTO VBASE;
                    VLIMITE = VBASE * VPERC / 100;
                    IF (VCUSTO > 0 AND VLIMITE > 0) THEN
                        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 520, :IN_MES, :IN_ANO, :VPERC,
                            CAST(MINVALUE(:VCUSTO, :VLIMITE) AS NUMERIC(18,6)) * 100 / :VPERC,
                            :P_DIA, :P_HOR, 946, '', 0);
                END
            END
        END

        -- 32. meal, food basket and breakfast at the company's amounts
        IF (VFUNALM = 1 AND VPERC_ALMOCO > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 527, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 527, :IN_MES, :IN_ANO, 0, :VPERC_ALMOCO,
                    :P_DIA, :P_HOR, 0, '', 0);
        END
        IF (VFUNCEB = 1 AND VPERC_CESTA > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 529, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 529, :IN_MES, :IN_ANO, 0, :VPERC_CESTA,
                    :P_DIA, :P_HOR, 0, '', 0);
        END
        IF (VFUNCAM = 1 AND VPERC_CAFE > 0) THEN
        BEGIN
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 530, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 530, :IN_MES, :IN_ANO, 0, :VPERC_CAFE,
                    :P_DIA, :P_HOR, 0, '', 0);
        END

        -- 33. INSS on its base
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 501, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, :VID, :IN_MES, :IN_ANO, :VCAT, 909, 923, 501,
                :VRESCISAO, :P_DIA, :P_HOR)
                RETURNING_VALUES :VINSS_VALOR, :VINSS_TAXA;

        -- 34. IRRF, with the alimony on the net pay first when there is one
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 502, :P_DIA, :P_HOR, 1) INTO VL, VLV, VLR;
        EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :VID, :IN_MES, :IN_ANO, :VPRIMEIRO, 911, 924, 502, :VDEP_IRF,
            IIF(:VALIM_TIPO = 'L' AND :VFUNPEN > 0, :VFUNPEN, 0), :VL, :VLV, :VLR, :IN_DT_CALCULO, 0, :P_DIA, :P_HOR)
            RETURNING_VALUES :VIR_VALOR, :VLR;

        -- 35. last month's rounding given back
        VL = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 506, :P_DIA, :P_HOR, 1) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0; VBASE_REF = 0;
            SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :VANO_ANT AND MES = :VMES_ANT AND MOVIMENTO = 1 AND PROCOD = 22
              INTO VBASE, VBASE_REF;
            IF (VBASE > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 506, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                    :P_DIA, :P_HOR, 22, '', 0);
        END

        IF (VRESCISAO = 0) THEN
        BEGIN
            -- 36. last month's automatic loan repaid; this month's loan or
            --     rounding; the provisions
            VL = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT O_TEM FROM FO_SP_LANCADO(1, :VID, :IN_ANO, :IN_MES, 525, :P_DIA, :P_HOR, 1) INTO VL;
            IF (VL = 0) THEN
            BEGIN
                VBASE = 0; VBASE_REF = 0;
                SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :VANO_ANT AND MES = :VMES_ANT AND MOVIMENTO = 1 AND PROCOD = 30
                  INTO VBASE, VBASE_REF;
                IF (VBASE > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :VID, 525, :IN_MES, :IN_ANO, :VBASE_REF, :VBASE,
                        :P_DIA, :P_HOR, 30, '', 0);
            END
            EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(1, :VID, :IN_MES, :IN_ANO,
                IIF(:VFUNPAG = '1', :VARRED_MENSAL, :VARRED_HORA), :VCOND, :VPRIMEIRO, :P_DIA, :P_HOR);
            EXECUTE PROCEDURE FO_SP_GRAVA_PROV_FERIAS(1, :VID, :IN_MES, :IN_ANO, :P_MES);
            EXECUTE PROCEDURE FO_SP_GRAVA_PROV_DECIMO(1, :VID, :IN_MES, :IN_ANO, :P_MES);

            -- 37. the clean-up of the bases
            EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, :VID, :IN_MES, :IN_ANO, :VFERIAS, 0, :VDEP_SAF, :VCAT);
        END

        -- 38. the net pay's payment date
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(1, :VID, 905, :IN_MES, :IN_ANO, :IN_DT_CALCULO);
    END
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO', NULL);
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_BASES_DESCARTADAS', NULL);
END^

SET TERM ; ^

-- The fortnightly advance (movement 2, rubric 5) of the employees of a
-- selection batch for one month: those who receive it (FUNADT 1), of
-- categories 101, 104 and 105, with an advance percentage (the
-- establishment's when not 0, else the employee's) or a fixed value, and
-- admitted by the month's end and not terminated before or within it.
--
-- The month's rows of movements 1 and 2 of each such employee are deleted
-- first (the monthly payroll has to be calculated again after an advance).
-- The clerk's entries of movement 2 are written; rubric 5 is the entry of 5
-- or, without one, the percentage of the month's pay (or the fixed value)
-- on the days of the month: from the admission when admitted within the
-- month; for an employee active, on leave with full rights or (with
-- IN_SALARIO_MATERNIDADE 1) on maternity leave, the whole month, reduced to
-- the days outside a vacation that touches the month or else to the days
-- outside the month's leaves (a maternity leave counting as days worked
-- when the advance is paid during it). The net pay is rounded (or covered by a loan)
-- with the company's advance rounding unit, and 905 gets the payment date.
-- For the monthly paid a day is a thirtieth of the month's pay and the days
-- are counted by the calendar, at most 30 (a whole month 30; a vacation's
-- month 30 less its days there).
--
-- Months before January 1999 are locked (DATA_BLOQUEADA). Nothing is
-- caught here: any failure ends the run with the database's
-- error, and the caller rolls back the whole batch.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_ADIANTAMENTO (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_FO_CALCULAR INTEGER,
    IN_DT_CALCULO DATE,
    IN_SALARIO_MATERNIDADE SMALLINT = 0)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VPERC MOEDA_CALC;
DECLARE VARIABLE VFIXO MOEDA_CALC;
DECLARE VARIABLE VARRED MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VFERIAS SMALLINT;
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VTERMINO DATE;
DECLARE VARIABLE VAFASTADO INTEGER;
DECLARE VARIABLE VMATERNIDADE INTEGER;
DECLARE VARIABLE VDIVISOR SMALLINT;
BEGIN
    -- the period lock: nothing before January 1999
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);

    -- The batch drives the walk: the "+ 0" keep the small establishment
    -- and company tables from leading the join over every employee.
    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, F.FUNADM, F.FUNPAG,
               IIF(COALESCE(L.PERC_AD_QUINZENAL, 0) <> 0, L.PERC_AD_QUINZENAL, COALESCE(F.FUNPAQ, 0)),
               COALESCE(F.FUNVAQ, 0), COALESCE(E.ARRED_ADIANTAMENTO, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN FILIAIS L ON L.ID_FILIAL = F.ID_FILIAL + 0
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
           AND F.FUNADT = 1
           AND TRIM(F.FUNCAT) IN ('101', '104', '105')
         ORDER BY F.ID_EMPRESA, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VADM, VFUNPAG, VPERC, VFIXO, VARRED
    DO
    BEGIN
        IF (VPERC <= 0 AND VFIXO <= 0) THEN
            CONTINUE;
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :VID) INTO VCOND;
        -- not yet admitted or terminated: left untouched
        IF (VCOND IS NULL OR VCOND = 0 OR VCOND >= 108) THEN
            CONTINUE;

        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO IN (1, 2);

        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(2, :VID, :IN_MES, :IN_ANO);
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, :IN_MES, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA
          FROM FO_QUANTO_GANHA(:VDIAS_MES, :IN_ANO, :IN_MES, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR;

        VDIVISOR = IIF(VFUNPAG = '1', 30, VDIAS_MES);

        -- the clerk's entries of the advance
        FOR SELECT L.PROCOD
              FROM FO_EVENTOS_LANCADOS L
              JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
             WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 2
               AND COALESCE(L.REPETIR_MESES, 0) = 0
               AND L.PROCOD NOT IN (5, 510)
             ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
              INTO VCOD
        DO
        BEGIN
            VL = 0;
            SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
              FROM FO_SP_EVENTOS_LANCADOS(2, :VCOD, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
              INTO VL, VLV, VLR;
            IF (VLV > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(2, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                    :P_DIA, :P_HOR, 0, '', 1);
        END

        -- rubric 5
        VL = 0;
        VLV = 0;
        VLR = 0;
        SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
          FROM FO_SP_EVENTOS_LANCADOS(2, 5, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
          INTO VL, VLV, VLR;
        IF (VL = 1) THEN
        BEGIN
            VVALOR = VLV;
            VREF = VLR;
        END
        ELSE
        BEGIN
            VVALOR = 0;
            VFERIAS = 0;
            IF (VADM BETWEEN VPRIMEIRO AND VULTIMO) THEN
            BEGIN
                VDIAS = VULTIMO - VADM + 1;
                IF (VFUNPAG = '1') THEN
                    VDIAS = IIF(VADM = VPRIMEIRO, 30, MINVALUE(VDIAS, 30));
                VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
            END
            ELSE
            BEGIN
                IF (VCOND IN (101, 2) OR (VCOND = 5 AND COALESCE(IN_SALARIO_MATERNIDADE, 0) = 1)) THEN
                    VVALOR = IIF(VPERC > 0, P_MES * VPERC / 100, VFIXO);
                SELECT OUT_TRUE, OUT_DTINICIO, OUT_DTTERMINO
                  FROM FO_SP_FERIAS(:VID, :VPRIMEIRO, :VULTIMO, :IN_MES, :IN_ANO)
                  INTO VFERIAS, VINICIO, VTERMINO;
                IF (VFERIAS = 1) THEN
                BEGIN
                    VDIAS = 0;
                    IF (VINICIO BETWEEN VPRIMEIRO AND VULTIMO) THEN
                        VDIAS = VINICIO - VPRIMEIRO;
                    IF (VTERMINO BETWEEN VPRIMEIRO AND VULTIMO) THEN
                        VDIAS = VDIAS + VDIAS_MES - (VTERMINO - VPRIMEIRO) - 1;
                    ELSE IF (VTERMINO > VULTIMO AND VDIAS_MES - (VTERMINO - VPRIMEIRO) > 0) THEN
                        VDIAS = VDIAS + VDIAS_MES - (VTERMINO - VPRIMEIRO);
                    IF (VFUNPAG = '1') THEN
                        VDIAS = MAXVALUE(0, 30 - (DATEDIFF(DAY FROM MAXVALUE(VINICIO, VPRIMEIRO)
                                                           TO MINVALUE(VTERMINO, VULTIMO)) + 1));
                    VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
                END
            END
            -- the month's leaves (none for a condition of 101); a maternity
            -- leave takes nothing off when the advance is paid during it
            IF (VFERIAS = 0 AND VCOND <> 101) THEN
            BEGIN
                VAFASTADO = 0;
                SELECT OUT_DIAS FROM FO_SP_EVENTO_AFASTAMENTO(:VID, :IN_MES, :IN_ANO, :VDIAS_MES, :P_MES, 2, 0)
                  INTO VAFASTADO;
                IF (VAFASTADO > 0 AND COALESCE(IN_SALARIO_MATERNIDADE, 0) = 1) THEN
                BEGIN
                    SELECT DIA_05 FROM FO_SP_RETORNO_AFASTAMENTO(:VID, :VPRIMEIRO, :VULTIMO, :VULTIMO, 'D')
                      INTO VMATERNIDADE;
                    VMATERNIDADE = MINVALUE(COALESCE(VMATERNIDADE, 0), VDIAS_MES);
                    -- a maternity leave to the month's end counts there in
                    -- thirtieths for the monthly paid, as the leaves' days do
                    IF (VFUNPAG = '1' AND VDIAS_MES <> 30 AND VADM <= VPRIMEIRO AND VMATERNIDADE > 0) THEN
                        IF (5 = (SELECT FIRST 1 AFAMOT FROM FO_FUNCIONARIOS_AFAST
                                  WHERE ID_FUNCIONARIO = :VID AND AFAMOT IN (2, 3, 4, 5, 6, 7)
                                    AND AFAINI <= :VULTIMO
                                    AND (AFAFIM IS NULL OR AFAFIM > :VULTIMO)
                                  ORDER BY AFAINI DESC)) THEN
                            VMATERNIDADE = MAXVALUE(0, VMATERNIDADE + 30 - VDIAS_MES);
                    VAFASTADO = VAFASTADO - VMATERNIDADE;
                END
                IF (VAFASTADO > 0) THEN
                BEGIN
                    -- the monthly paid: 30 less the leave's thirtieths
                    IF (VFUNPAG = '1') THEN
                        VDIAS = 30 - MINVALUE(VAFASTADO, 30);
                    ELSE
                        VDIAS = VDIAS_MES - MINVALUE(VAFASTADO, VDIAS_MES);
                    VVALOR = IIF(VPERC > 0, VDIAS * P_DIA * VPERC / 100, CAST(VDIAS * VFIXO AS NUMERIC(18,4)) / VDIVISOR);
                END
            END
            VREF = CASE WHEN VFUNPAG = '1' AND P_DIA <> 0 THEN VVALOR / P_DIA
                        WHEN VFUNPAG = '5' AND P_HOR <> 0 THEN VVALOR / P_HOR
                        ELSE 0 END;
        END
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(2, :VID, 5, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                :P_DIA, :P_HOR, 0, '', :VL);

        EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(2, :VID, :IN_MES, :IN_ANO, :VARRED, :VCOND, :VPRIMEIRO, :P_DIA, :P_HOR);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(2, :VID, 905, :IN_MES, :IN_ANO, :IN_DT_CALCULO);
    END
END^

SET TERM ; ^

-- The termination of one employee (movement 1 of the termination's month):
-- the month recalculated by the monthly payroll in termination mode, then
-- the termination rubrics added to the same rows, and the termination row
-- of FO_FUNCIONARIOS_RESC written; its id is returned.
--
-- The earlier termination given by IN_ID_RESCISAO is removed first, so the
-- monthly payroll sees the employee still working. The clerk's movement-1
-- entry of a rubric takes the place of its automatic amount (the monthly
-- stage has already written it); an automatic amount is written only when
-- positive.
--
-- Rates: the FGTS deposit of the month (FO_SP_RETORNA_FGTS); the
-- employee's fine is the reason's own rate (40 % for a dismissal without
-- cause, 20 % for culpa recíproca, força maior and the agreement), and a
-- reason without a rate carries no fine at all. The employer's 10 %
-- contribution of the terminations before 2020 is no fine of the employee:
-- the FGTS guide adds it (FO_SP_CONTRIB_SOCIAL_RESCISAO).
-- What the reason carries comes from its rules (FO_MOTIVOS_REGRAS): the
-- FGTS of the termination (35, 36) and its fines (32, 46, 48), the fine on
-- the FGTS balance (33, 45), who owes the indemnified notice, the worked
-- notice, the article-479 rubric and the date the vacation is counted to.
-- The indemnified notice the employer pays (26) projects the 13th (43, 44,
-- 45), the vacation (79) and its FGTS (47, 48); the notice the employee
-- owes (516) projects nothing.
-- After the 13th's second instalment, its INSS (504) is only what the
-- whole 13th owes beyond what that instalment withheld, and the 13th
-- deducted as paid (511) counts that withheld INSS with the net pay.
-- The FGTS fines carry no FGTS incidence: the deposit on the settlement
-- (35) is the month's termination FGTS base (926) at the deposit rate.
-- The fines together are their rate of the FGTS total they stand on (the
-- balance and the termination's deposits), rounded to the cent once.
--
-- Nothing is caught here: a failure leaves the caller's transaction to be
-- rolled back whole.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_RECISAO (
    IN_ID_FUNCIONARIO INTEGER,
    IN_MOTIVO SMALLINT,
    IN_DT_AVISO DATE,
    IN_DIAS_AVISO_TRAB INTEGER,
    IN_DT_AFASTAMENTO DATE,
    IN_DIAS_AVISO_INDENIZADO INTEGER,
    IN_DT_PROJECAO DATE,
    IN_DT_PAGAMENTO DATE,
    IN_SALDO_FGTS MOEDA,
    IN_VENC_CONTRATO VARCHAR(1),
    IN_ATESTADO_OB VARCHAR(20),
    IN_PROC_TRAB VARCHAR(20),
    IN_COMPLEMENTAR BIGINT,
    IN_PENSAO_SAQUE_FGTS MOEDA,
    IN_DT_MOVIMENTO DATE,
    IN_ID_RESCISAO INTEGER,
    IN_CALC_DISSIDIO SMALLINT,
    IN_ARTIGO_479_481 SMALLINT,
    IN_TIPOAVISO SMALLINT)
RETURNS (
    OUT_ID_RECISAO INTEGER)
AS
    -- the value of a calculated row of movement 1 (0 when none)
    DECLARE PROCEDURE LINHA (IN_ID INTEGER, IN_A SMALLINT, IN_M SMALLINT, IN_COD INTEGER)
    RETURNS (O_VALOR MOEDA_CALC)
    AS
    BEGIN
        O_VALOR = NULL;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MES = :IN_M AND MOVIMENTO = 1 AND PROCOD = :IN_COD
          INTO O_VALOR;
        O_VALOR = COALESCE(O_VALOR, 0);
        SUSPEND;
    END

    -- a rubric at a rate of another row of the month (an FGTS amount on its
    -- base, a fine on an FGTS amount), written when the rule applies, the
    -- clerk did not enter it and it comes to more than zero (a sub-routine
    -- cannot call LINHA above: its query is repeated here)
    DECLARE PROCEDURE SOBRE_LINHA (IN_ID INTEGER, IN_A SMALLINT, IN_M SMALLINT, IN_COD INTEGER,
        IN_COD_BASE INTEGER, IN_TAXA MOEDA, IN_APLICA SMALLINT, IN_DIA MOEDA_CALC, IN_HORA MOEDA_CALC,
        IN_ORIGEM INTEGER, IN_HIST VARCHAR(100))
    AS
    DECLARE VARIABLE VBASE MOEDA_CALC;
    DECLARE VARIABLE VVALOR MOEDA_CALC;
    BEGIN
        IF (IN_APLICA = 1 AND NOT EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                                          WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MES = :IN_M
                                            AND MOVIMENTO = 1 AND PROCOD = :IN_COD
                                            AND COALESCE(REPETIR_MESES, 0) = 0)) THEN
        BEGIN
            VBASE = NULL;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MES = :IN_M AND MOVIMENTO = 1 AND PROCOD = :IN_COD_BASE
              INTO VBASE;
            VVALOR = COALESCE(VBASE, 0) * IN_TAXA / 100;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_M, :IN_A, :IN_TAXA, :VVALOR,
                    :IN_DIA, :IN_HORA, :IN_ORIGEM, :IN_HIST, 0);
        END
    END

    -- an FGTS fine (32, 33, 45, 46, 48) on its base, written when the rule
    -- applies and the clerk did not enter it. The fines are one rate of
    -- the FGTS total, rounded to the cent once: each fine is what the
    -- rounded fine of all the bases so far (IN_BASES + this base) leaves
    -- beyond the fines already written (IN_MULTAS), so the fines add up to
    -- the rate of their bases' sum, never to a sum of rounded shares. The
    -- running sums come back to be handed to the next fine.
    DECLARE PROCEDURE MULTA (IN_ID INTEGER, IN_A SMALLINT, IN_M SMALLINT, IN_COD INTEGER,
        IN_BASE MOEDA_CALC, IN_TAXA MOEDA, IN_APLICA SMALLINT, IN_DIA MOEDA_CALC, IN_HORA MOEDA_CALC,
        IN_ORIGEM INTEGER, IN_HIST VARCHAR(100), IN_BASES MOEDA_CALC, IN_MULTAS MOEDA_CALC)
    RETURNS (O_BASES MOEDA_CALC, O_MULTAS MOEDA_CALC)
    AS
    DECLARE VARIABLE VVALOR MOEDA_CALC;
    BEGIN
        O_BASES = IN_BASES;
        O_MULTAS = IN_MULTAS;
        IF (IN_APLICA = 1 AND COALESCE(IN_BASE, 0) > 0
            AND NOT EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                            WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MES = :IN_M
                              AND MOVIMENTO = 1 AND PROCOD = :IN_COD
                              AND COALESCE(REPETIR_MESES, 0) = 0)) THEN
        BEGIN
            VVALOR = ROUND((IN_BASES + IN_BASE) * IN_TAXA / 100, 2) - IN_MULTAS;
            IF (VVALOR > 0) THEN
            BEGIN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID, :IN_COD, :IN_M, :IN_A, :IN_TAXA, :VVALOR,
                    :IN_DIA, :IN_HORA, :IN_ORIGEM, :IN_HIST, 0);
                O_BASES = IN_BASES + IN_BASE;
                O_MULTAS = IN_MULTAS + VVALOR;
            END
        END
        SUSPEND;
    END

    -- a rubric's value in the year's latest month of a 13th instalment
    -- (movement 131 or 132; 0 when none)
    DECLARE FUNCTION DO_DECIMO (IN_ID INTEGER, IN_A SMALLINT, IN_MOV SMALLINT, IN_COD INTEGER)
    RETURNS MOEDA_CALC
    AS
    DECLARE VARIABLE V MOEDA_CALC;
    BEGIN
        V = NULL;
        SELECT FIRST 1 VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID AND ANO = :IN_A AND MOVIMENTO = :IN_MOV AND PROCOD = :IN_COD
         ORDER BY MES DESC
          INTO V;
        RETURN COALESCE(V, 0);
    END

DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VLOTE INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPIN MOEDA;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VEXP1 SMALLINT;
DECLARE VARIABLE VEXP2 SMALLINT;
DECLARE VARIABLE VCARGA MOEDA;
DECLARE VARIABLE VFGTS MOEDA;
DECLARE VARIABLE VMULTA MOEDA;
DECLARE VARIABLE VMULTA_IDX MOEDA;
DECLARE VARIABLE VMULTA_BASES MOEDA_CALC;
DECLARE VARIABLE VMULTA_PAGAS MOEDA_CALC;
DECLARE VARIABLE VINICIO_PER DATE;
DECLARE VARIABLE VDEP_SAF INTEGER;
DECLARE VARIABLE VDEP_IRF INTEGER;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE VS MOEDA_CALC;
DECLARE VARIABLE VINSALUBRE MOEDA_CALC;
DECLARE VARIABLE VMEDIA_FER MOEDA_CALC;
DECLARE VARIABLE VMEDIA_13 MOEDA_CALC;
DECLARE VARIABLE VMEDIA_AV MOEDA_CALC;
DECLARE VARIABLE VOBS_AV VARCHAR(50);
DECLARE VARIABLE VMED MOEDA_CALC;
DECLARE VARIABLE VREP MOEDA_CALC;
DECLARE VARIABLE VAVOS INTEGER;
DECLARE VARIABLE VPERDIDOS INTEGER;
DECLARE VARIABLE VDIAS INTEGER;
DECLARE VARIABLE VMESES INTEGER;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VBASE MOEDA_CALC;
DECLARE VARIABLE VREF MOEDA_CALC;
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VRUBRICA_AVISO INTEGER;
DECLARE VARIABLE VPAGA_AVISO SMALLINT;
DECLARE VARIABLE VFGTS_RESC SMALLINT;
DECLARE VARIABLE VMULTA_DEP SMALLINT;
DECLARE VARIABLE VMULTA_SALDO SMALLINT;
DECLARE VARIABLE VMULTA_MOTIVO NUMERIC(5,2);
DECLARE VARIABLE VAVISO_INDEN SMALLINT;
DECLARE VARIABLE VAVISO_EMPREGADO SMALLINT;
DECLARE VARIABLE VAVISO_TRAB SMALLINT;
DECLARE VARIABLE VRUBRICA_479 SMALLINT;
DECLARE VARIABLE VFERIAS_AFASTA SMALLINT;
DECLARE VARIABLE VDT_FERIAS DATE;
DECLARE VARIABLE VDT_PROJETADA DATE;
DECLARE VARIABLE VDIAS_28 MOEDA_CALC;
DECLARE VARIABLE VREF_BASE MOEDA_CALC;
DECLARE VARIABLE VVLR_BASE MOEDA_CALC;
DECLARE VARIABLE VVLR_TOTAL MOEDA_CALC;
DECLARE VARIABLE VDOBRO_REF MOEDA_CALC;
DECLARE VARIABLE VDOBRO_VLR MOEDA_CALC;
DECLARE VARIABLE VFALTAS INTEGER;
DECLARE VARIABLE VRUB19_FGTS SMALLINT;
DECLARE VARIABLE VSAIDA1 MOEDA_CALC;
DECLARE VARIABLE VSAIDA2 MOEDA_CALC;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VREM_ANTERIOR MOEDA;
DECLARE VARIABLE VINSS_2P MOEDA_CALC;
DECLARE VARIABLE VIRRF_2P MOEDA_CALC;
BEGIN
    -- 1. the month of the termination
    VMES = EXTRACT(MONTH FROM IN_DT_AFASTAMENTO);
    VANO = EXTRACT(YEAR FROM IN_DT_AFASTAMENTO);
    VPRIMEIRO = DATEADD(1 - EXTRACT(DAY FROM IN_DT_AFASTAMENTO) DAY TO IN_DT_AFASTAMENTO);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);

    -- the earlier termination goes first: the monthly stage leaves out a
    -- terminated employee
    IF (COALESCE(IN_ID_RESCISAO, 0) <> 0) THEN
        DELETE FROM FO_FUNCIONARIOS_RESC
         WHERE ID_RESCISAO = :IN_ID_RESCISAO AND ID_FUNCIONARIO = :IN_ID_FUNCIONARIO;

    -- 2. the monthly payroll of the month for this employee alone
    VLOTE = GEN_ID(GEN_ID_FO_CALCULAR, 1);
    INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (:VLOTE, :IN_ID_FUNCIONARIO);
    EXECUTE PROCEDURE FO_SP_CALCULO_MENSAL(:VANO, :VMES, :IN_DT_AFASTAMENTO, 1, :VLOTE, :IN_DT_AVISO,
        :IN_DT_AFASTAMENTO);
    DELETE FROM FO_CALCULAR WHERE ID_FO_CALCULAR = :VLOTE;

    -- 4. the employee, the rates, the open period, the dependants, the pay
    SELECT ID_EMPRESA, FUNADM, COALESCE(FUNPIN, 0), FUNPAG, TRIM(FUNCAT), COALESCE(FUNEXP1, 0), COALESCE(FUNEXP2, 0)
      FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VEMPRESA, VADM, VFUNPIN, VFUNPAG, VCAT, VEXP1, VEXP2;
    VCARGA = 0;
    SELECT FIRST 1 COALESCE(C.CARMEN, 0)
      FROM FO_F_FUNCAO F JOIN FO_FUNCOES C ON C.CARCOD = F.CARCOD
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND F.DATA <= :IN_DT_AFASTAMENTO
     ORDER BY F.DATA DESC
      INTO VCARGA;
    VFGTS = 0;
    SELECT OUT_PERCENTUAL, OUT_MULTA FROM FO_SP_RETORNA_FGTS(:IN_ID_FUNCIONARIO, :VEMPRESA, :VMES, :VANO)
      INTO VFGTS, VMULTA_IDX;
    VFGTS = COALESCE(VFGTS, 0);
    -- the reason's rules; a reason without a row follows the defaults
    VFGTS_RESC = 0; VMULTA_DEP = 0; VMULTA_SALDO = 1; VMULTA_MOTIVO = NULL; VAVISO_INDEN = 1;
    VAVISO_EMPREGADO = 0; VAVISO_TRAB = 1; VRUBRICA_479 = 0; VFERIAS_AFASTA = 0;
    SELECT FGTS_RESCISAO, MULTA_DEPOSITOS, MULTA_SALDO, MULTA_PERCENTUAL, AVISO_INDENIZADO, AVISO_DO_EMPREGADO,
           AVISO_TRABALHADO, RUBRICA_ARTIGO_479, FERIAS_NO_AFASTAMENTO
      FROM FO_MOTIVOS_REGRAS WHERE CODIGO = :IN_MOTIVO
      INTO VFGTS_RESC, VMULTA_DEP, VMULTA_SALDO, VMULTA_MOTIVO, VAVISO_INDEN, VAVISO_EMPREGADO,
           VAVISO_TRAB, VRUBRICA_479, VFERIAS_AFASTA;
    VMULTA = COALESCE(VMULTA_MOTIVO, 0);

    VINICIO_PER = NULL;
    SELECT FIRST 1 INICIO_PER_AQUIS FROM FO_FUNCIONARIOS_FERIAS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND COALESCE(SITUACAO, 0) < 3
     ORDER BY INICIO_PER_AQUIS DESC
      INTO VINICIO_PER;
    VINICIO_PER = COALESCE(VINICIO_PER, VULTIMO);

    VDEP_SAF = 0;
    VDEP_IRF = 0;
    SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:IN_ID_FUNCIONARIO, :VULTIMO)
      INTO VDEP_SAF, VDEP_IRF;
    VDEP_SAF = COALESCE(VDEP_SAF, 0);
    VDEP_IRF = COALESCE(VDEP_IRF, 0);

    VSALARIO = 0;
    SELECT OUT_SALARIO FROM FO_SALARIO(:VANO, :VMES, :IN_ID_FUNCIONARIO) INTO VSALARIO;
    P_MES = NULL; P_DIA = NULL; P_HOR = NULL;
    SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA
      FROM FO_QUANTO_GANHA(:VDIAS_MES, :VANO, :VMES, :IN_ID_FUNCIONARIO, :VSALARIO)
      INTO P_MES, P_DIA, P_HOR;
    P_MES = COALESCE(P_MES, 0);
    P_DIA = COALESCE(P_DIA, 0);
    P_HOR = COALESCE(P_HOR, 0);
    VS = IIF(VFUNPAG = '1', P_MES, P_MES / VDIAS_MES * 30);

    -- the rest of the month's totals move many times: 905 once at the end
    EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, 1);

    -- 5. insalubrity on the base the monthly stage wrote
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 965) INTO VBASE;
    VINSALUBRE = IIF(VFUNPIN > 0, VBASE * VFUNPIN / 100, 0);

    -- 6. averages of the vacation period and of the year
    VMED = 0; VREP = 0;
    SELECT FIRST 1 OUT_MED, OUT_REP FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 28, :VINICIO_PER, :IN_DT_AFASTAMENTO, :P_HOR, 'F')
      INTO VMED, VREP;
    VMEDIA_FER = COALESCE(VMED, 0) + COALESCE(VREP, 0);
    VMED = 0; VREP = 0;
    SELECT FIRST 1 OUT_MED, OUT_REP
      FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 19, CAST(:VANO || '-01-01' AS DATE), :IN_DT_AFASTAMENTO, :P_HOR, 'D')
      INTO VMED, VREP;
    VMEDIA_13 = COALESCE(VMED, 0) + COALESCE(VREP, 0);

    -- whether the employer pays the indemnified notice (26): it alone
    -- projects the 13th, the vacation and the FGTS of the notice
    VRUBRICA_AVISO = IIF(VAVISO_EMPREGADO = 1, 516, 26);
    VPAGA_AVISO = 0;
    IF ((VRUBRICA_479 = 0 OR IN_ARTIGO_479_481 = 481) AND COALESCE(IN_DIAS_AVISO_INDENIZADO, 0) > 0
        AND VAVISO_INDEN = 1) THEN
        VPAGA_AVISO = IIF(VRUBRICA_AVISO = 26, 1, 0);
    IF (VPAGA_AVISO = 0) THEN
        SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 26) INTO VPAGA_AVISO;

    -- 7. 13th salary of the termination
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 19) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        VAVOS = VMES - IIF(EXTRACT(DAY FROM IN_DT_AFASTAMENTO) < 15, 1, 0);
        SELECT :VAVOS - OUT_AVOS FROM FO_SP_AVOS_ADMISSAO(:VADM, :VANO) INTO VAVOS;
        VPERDIDOS = 0;
        SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:IN_ID_FUNCIONARIO, :IN_DT_AFASTAMENTO) INTO VPERDIDOS;
        VAVOS = VAVOS - COALESCE(VPERDIDOS, 0);
        IF (VAVOS > 0) THEN
        BEGIN
            VVALOR = (VS + VMEDIA_13) / 12 * VAVOS;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 19, :VMES, :VANO, :VAVOS + 0.12, :VVALOR,
                    :P_DIA, :P_HOR, 0, '(Salário mês: ' || CAST(:VS AS NUMERIC(15,2)) || ' + média do ano: '
                    || CAST(:VMEDIA_13 AS NUMERIC(15,2)) || ') / 12 * ' || :VAVOS, 0);
        END
    END

    -- 8. worked notice
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 25) INTO VL;
    IF (VL = 0 AND IN_DT_AVISO IS NOT NULL AND IN_DT_AVISO <> IN_DT_AFASTAMENTO AND VAVISO_TRAB = 1
        AND VADM <= IN_DT_AFASTAMENTO) THEN
    BEGIN
        IF (EXTRACT(YEAR FROM IN_DT_AVISO) = VANO AND EXTRACT(MONTH FROM IN_DT_AVISO) = VMES) THEN
            VDIAS = DATEDIFF(DAY FROM IN_DT_AVISO TO IN_DT_AFASTAMENTO);
        ELSE
            VDIAS = EXTRACT(DAY FROM IN_DT_AFASTAMENTO);
        -- monthly pay: the month's days worked (the salary balance's and
        -- the notice's) are at most 30, and a month worked to its end is 30
        IF (VFUNPAG = '1' AND IN_DT_AFASTAMENTO = VULTIMO) THEN
            VDIAS = 30 - IIF(EXTRACT(YEAR FROM IN_DT_AVISO) = VANO AND EXTRACT(MONTH FROM IN_DT_AVISO) = VMES,
                             EXTRACT(DAY FROM IN_DT_AVISO), 0);
        ELSE IF (VFUNPAG = '1') THEN
            VDIAS = MINVALUE(VDIAS, 30 - IIF(EXTRACT(YEAR FROM IN_DT_AVISO) = VANO
                                               AND EXTRACT(MONTH FROM IN_DT_AVISO) = VMES,
                                             EXTRACT(DAY FROM IN_DT_AVISO), 0));
        VVALOR = VS * VDIAS / 30;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 25, :VMES, :VANO, :VDIAS, :VVALOR,
                :P_DIA, :P_HOR, 0, '', 0);
    END

    -- 9. family allowance to the termination date; hazard premium
    EXECUTE PROCEDURE FO_SP_CALCULO_SAL_FAMILIA(:IN_ID_FUNCIONARIO, :VPRIMEIRO, :IN_DT_AFASTAMENTO, 1, :P_DIA, :P_HOR, 1);
    EXECUTE PROCEDURE FO_SP_CALCULO_PERICULOSIDADE(:IN_ID_FUNCIONARIO, :VPRIMEIRO, 1, :P_DIA, :P_HOR);

    -- 10. FGTS on the settlement: the month's termination base, less what
    --     a 13th with FGTS incidence put into it
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 35) INTO VL;
    IF (VL = 0 AND VFGTS_RESC = 1) THEN
    BEGIN
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 926) INTO VBASE;
        VRUB19_FGTS = 0;
        SELECT IIF(COALESCE(PROFGT, 0) <> 0, 1, 0) FROM FO_EVENTOS WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = 19
          INTO VRUB19_FGTS;
        IF (COALESCE(VRUB19_FGTS, 0) = 1) THEN
        BEGIN
            SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 19) INTO VVALOR;
            VBASE = VBASE - VVALOR;
        END
        VVALOR = VBASE * VFGTS / 100;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 35, :VMES, :VANO, :VFGTS, :VVALOR,
                :P_DIA, :P_HOR, 926, ' * ' || CAST(:VFGTS / 100 AS NUMERIC(15,4)), 0);
    END

    -- 11. its fine
    VMULTA_BASES = 0;
    VMULTA_PAGAS = 0;
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 35) INTO VBASE;
    SELECT O_BASES, O_MULTAS
      FROM MULTA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 32, :VBASE, :VMULTA, IIF(:VMULTA_DEP = 1, 1, 0),
                 :P_DIA, :P_HOR, 35, '', :VMULTA_BASES, :VMULTA_PAGAS)
      INTO VMULTA_BASES, VMULTA_PAGAS;

    -- 12. the 13th on the indemnified notice, its FGTS and fine
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 43) INTO VL;
    IF (VL = 0 AND VPAGA_AVISO = 1) THEN
    BEGIN
        -- the months the notice adds to the 13th: counted to the projected
        -- end with the 15-day rule (a month counts from its 15th day), less
        -- those counted to the termination date, as the vacation's are
        VDT_PROJETADA = COALESCE(IN_DT_PROJECAO,
            DATEADD(COALESCE(IN_DIAS_AVISO_INDENIZADO, 0) DAY TO IN_DT_AFASTAMENTO));
        VMESES = 0;
        IF (VDT_PROJETADA > IN_DT_AFASTAMENTO) THEN
            VMESES = (EXTRACT(YEAR FROM VDT_PROJETADA) * 12 + EXTRACT(MONTH FROM VDT_PROJETADA)
                      - IIF(EXTRACT(DAY FROM VDT_PROJETADA) < 15, 1, 0))
                   - (EXTRACT(YEAR FROM IN_DT_AFASTAMENTO) * 12 + EXTRACT(MONTH FROM IN_DT_AFASTAMENTO)
                      - IIF(EXTRACT(DAY FROM IN_DT_AFASTAMENTO) < 15, 1, 0));
        VVALOR = (P_MES + VMEDIA_13) / 12 * VMESES;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 43, :VMES, :VANO, :VMESES + 0.12, :VVALOR,
                :P_DIA, :P_HOR, 0, '', 0);
    END
    EXECUTE PROCEDURE SOBRE_LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 44, 43, :VFGTS, 1, :P_DIA, :P_HOR, 0,
        '+[43] * FGTS ' || REPLACE(CAST(CAST(:VFGTS AS NUMERIC(15,2)) AS VARCHAR(20)), '.', ',') || '%');
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 44) INTO VBASE;
    SELECT O_BASES, O_MULTAS
      FROM MULTA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 45, :VBASE, :VMULTA, IIF(:VMULTA_SALDO = 1, 1, 0),
                 :P_DIA, :P_HOR, 0, '+[44] ' || CAST(:VMULTA AS INTEGER) || '%', :VMULTA_BASES, :VMULTA_PAGAS)
      INTO VMULTA_BASES, VMULTA_PAGAS;

    -- 13. FGTS on the 13th and its fine
    EXECUTE PROCEDURE SOBRE_LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 36, 19, :VFGTS, IIF(:VFGTS_RESC = 1, 1, 0),
        :P_DIA, :P_HOR, 19, '');
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 36) INTO VBASE;
    SELECT O_BASES, O_MULTAS
      FROM MULTA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 46, :VBASE, :VMULTA, IIF(:VMULTA_DEP = 1, 1, 0),
                 :P_DIA, :P_HOR, 36, '', :VMULTA_BASES, :VMULTA_PAGAS)
      INTO VMULTA_BASES, VMULTA_PAGAS;

    -- 14. the notice average, with the insalubrity
    VMED = 0; VREP = 0; VOBS_AV = '';
    SELECT OUT_MED, OUT_REP, OUT_OBS FROM FO_SP_MEDIA_AP_INDENIZADO(:IN_ID_FUNCIONARIO, :IN_DT_AFASTAMENTO, :P_HOR)
      INTO VMED, VREP, VOBS_AV;
    VMEDIA_AV = COALESCE(VMED, 0) + COALESCE(VREP, 0);
    VHIST = IIF(VFUNPAG = '1', 'Salário mês: (' || CAST(P_MES AS NUMERIC(15,2)),
                               '(Salário mês: ' || CAST(VS AS NUMERIC(15,2)))
            || ' + média ' || COALESCE(VOBS_AV, '') || ': ' || CAST(VMEDIA_AV AS NUMERIC(15,2));
    IF (VINSALUBRE > 0) THEN
        VHIST = VHIST || ' + insalubridade: ' || CAST(VINSALUBRE AS NUMERIC(15,2));
    VMEDIA_AV = VMEDIA_AV + VINSALUBRE;

    -- 15. indemnified notice: paid by the employer (26) or owed (516)
    IF ((VRUBRICA_479 = 0 OR IN_ARTIGO_479_481 = 481) AND COALESCE(IN_DIAS_AVISO_INDENIZADO, 0) > 0
        AND VAVISO_INDEN = 1) THEN
    BEGIN
        SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, :VRUBRICA_AVISO) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VVALOR = (IIF(VFUNPAG = '1', P_MES / 30, P_MES / VDIAS_MES) + VMEDIA_AV / 30) * IN_DIAS_AVISO_INDENIZADO;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, :VRUBRICA_AVISO, :VMES, :VANO,
                    :IN_DIAS_AVISO_INDENIZADO, :VVALOR, :P_DIA, :P_HOR, 0,
                    :VHIST || ') / 30 * ' || :IN_DIAS_AVISO_INDENIZADO, 0);
        END
    END

    -- 16. article 479: half the days left of the fixed-term contract
    IF (IN_ARTIGO_479_481 = 479 AND VRUBRICA_479 <> 0) THEN
    BEGIN
        SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, :VRUBRICA_479) INTO VL;
        VDIAS = DATEDIFF(DAY FROM IN_DT_AFASTAMENTO TO DATEADD(VEXP1 + VEXP2 - 1 DAY TO VADM));
        VVALOR = P_MES / 30 * VDIAS / 2;
        IF (VL = 0 AND VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, :VRUBRICA_479, :VMES, :VANO,
                CAST(:VDIAS AS NUMERIC(15,4)) / 2, :VVALOR, :P_DIA, :P_HOR, 0,
                'Dias até vencimento do contrato: ' || :VDIAS, 0);
    END

    -- 17. article 9: a month's pay before the union's base date
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 72) INTO VL;
    IF (VL = 0 AND COALESCE(IN_CALC_DISSIDIO, 0) = 1) THEN
    BEGIN
        VVALOR = P_MES + VMEDIA_AV;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 72, :VMES, :VANO, 30, :VVALOR, :P_DIA, :P_HOR,
                0, 'Salário: ' || CAST(:P_MES AS NUMERIC(15,2)) || ', média: ' || CAST(:VMEDIA_AV AS NUMERIC(15,2)), 0);
    END

    -- 18. overdue vacation, doubled when overdue
    VDT_FERIAS = IIF(VFERIAS_AFASTA = 1, IN_DT_AFASTAMENTO, COALESCE(IN_DT_PROJECAO, IN_DT_AFASTAMENTO));
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 27) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        VREF_BASE = 0; VVLR_BASE = 0; VVLR_TOTAL = 0; VDOBRO_VLR = 0;
        SELECT FIRST 1 OUT_REFBASE, OUT_VLRBASE, OUT_VLRTOTAL, OUT_DOBROREF, OUT_DOBROVLR
          FROM FO_SP_PERIODOFERIAS(:IN_ID_FUNCIONARIO, :VMES, :VANO, :VDT_FERIAS, :VDT_FERIAS, :P_MES, :P_HOR,
                                   :VCARGA, 27, 'F', 1)
          INTO VREF_BASE, VVLR_BASE, VVLR_TOTAL, VDOBRO_REF, VDOBRO_VLR;
        IF (COALESCE(VVLR_BASE, 0) > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 27, :VMES, :VANO, :VREF_BASE, :VVLR_BASE,
                :P_DIA, :P_HOR, 0, 'Valor: ' || CAST(:VVLR_TOTAL AS NUMERIC(15,2)) || ' Dias: '
                || CAST(:VREF_BASE AS NUMERIC(15,2)), 0);
        IF (COALESCE(VDOBRO_VLR, 0) > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 75, :VMES, :VANO, 30, :VDOBRO_VLR,
                :P_DIA, :P_HOR, 27, 'Multa sobre férias vencidas', 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 76, :VMES, :VANO, 33.33, :VDOBRO_VLR,
                :P_DIA, :P_HOR, 75, 'Ref.1/3 do valor da multa', 0);
        END
    END

    -- 19. proportional vacation at the termination date
    VDIAS_28 = 0;
    SELECT FIRST 1 OUT_REFBASE
      FROM FO_SP_PERIODOFERIAS(:IN_ID_FUNCIONARIO, :VMES, :VANO, :IN_DT_AFASTAMENTO, :IN_DT_AFASTAMENTO, :P_MES, :P_HOR,
                               :VCARGA, 28, 'F', 1)
      INTO VDIAS_28;
    VDIAS_28 = COALESCE(VDIAS_28, 0);
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 28) INTO VL;
    IF (VL = 0 AND VDIAS_28 > 0) THEN
    BEGIN
        VVALOR = (P_MES + VMEDIA_FER) / 30 * VDIAS_28;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 28, :VMES, :VANO, :VDIAS_28, :VVALOR,
                :P_DIA, :P_HOR, 0, '(Salário mês: ' || CAST(:P_MES AS NUMERIC(15,2)) || ' + média do período: '
                || CAST(:VMEDIA_FER AS NUMERIC(15,2)) || ') / 30 * ' || CAST(:VDIAS_28 AS NUMERIC(15,2)), 0);
    END

    -- 20. the vacation the indemnified notice adds
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 79) INTO VL;
    IF (VL = 0 AND VPAGA_AVISO = 1) THEN
    BEGIN
        VREF_BASE = 0;
        SELECT FIRST 1 OUT_REFBASE
          FROM FO_SP_PERIODOFERIAS(:IN_ID_FUNCIONARIO, :VMES, :VANO, :VDT_FERIAS, :VDT_FERIAS, :P_MES, :P_HOR,
                                   :VCARGA, 28, 'F', 1)
          INTO VREF_BASE;
        VREF_BASE = COALESCE(VREF_BASE, 0) - VDIAS_28;
        IF (VREF_BASE > 0) THEN
        BEGIN
            VVALOR = (P_MES + VMEDIA_FER) / 30 * VREF_BASE;
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 79, :VMES, :VANO, :VREF_BASE, :VVALOR,
                :P_DIA, :P_HOR, 0, '', 0);
        END
    END

    -- 21. the third of 27, 28 and 79 (the rubric's own 33.33 %)
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 39) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        SELECT COALESCE(SUM(VALOR), 0) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
           AND PROCOD IN (27, 28, 79)
          INTO VBASE;
        IF (VBASE > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 39, :VMES, :VANO, 0, :VBASE,
                :P_DIA, :P_HOR, 0, '', 0);
    END

    -- 22. fine on the FGTS balance
    SELECT O_BASES, O_MULTAS
      FROM MULTA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 33, COALESCE(:IN_SALDO_FGTS, 0), :VMULTA,
                 IIF(:VMULTA_SALDO = 1, 1, 0), :P_DIA, :P_HOR, 0, '', :VMULTA_BASES, :VMULTA_PAGAS)
      INTO VMULTA_BASES, VMULTA_PAGAS;

    -- 23. FGTS on the indemnified notice and its fine
    EXECUTE PROCEDURE SOBRE_LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 47, 26, :VFGTS, 1,
        :P_DIA, :P_HOR, 26, '');
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 47) INTO VBASE;
    SELECT O_BASES, O_MULTAS
      FROM MULTA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 48, :VBASE, :VMULTA, IIF(:VMULTA_DEP = 1, 1, 0),
                 :P_DIA, :P_HOR, 47, '', :VMULTA_BASES, :VMULTA_PAGAS)
      INTO VMULTA_BASES, VMULTA_PAGAS;

    -- the INSS and IRRF the second instalment already withheld on the
    -- 13th: the termination charges only what its whole 13th owes beyond
    -- them, and deducts them with the instalments' net pay (the 13th it
    -- paid)
    VINSS_2P = DO_DECIMO(:IN_ID_FUNCIONARIO, :VANO, 132, 504);
    VIRRF_2P = DO_DECIMO(:IN_ID_FUNCIONARIO, :VANO, 132, 522);

    -- 24. the 13th already paid this year (both instalments)
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 511) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        VVALOR = DO_DECIMO(:IN_ID_FUNCIONARIO, :VANO, 131, 905) + DO_DECIMO(:IN_ID_FUNCIONARIO, :VANO, 132, 905);
        IF (VVALOR > 0) THEN
            VVALOR = VVALOR + VINSS_2P + VIRRF_2P;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 511, :VMES, :VANO, 100, :VVALOR,
                :P_DIA, :P_HOR, 0, '', 0);
    END

    -- 25. INSS of the month (with its contribution salary) and of the 13th
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 501) INTO VL;
    IF (VL = 0) THEN
        EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VCAT, 909, 923, 501, 0,
            :P_DIA, :P_HOR)
            RETURNING_VALUES :VSAIDA1, :VSAIDA2;
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 504) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VCAT, 916, 0, 504, 0,
            :P_DIA, :P_HOR)
            RETURNING_VALUES :VSAIDA1, :VSAIDA2;
        -- less what the second instalment withheld; the 13th's IRRF base
        -- still falls by the whole 13th's INSS
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 504) INTO VBASE;
        IF (VINSS_2P > 0 AND VBASE > 0) THEN
        BEGIN
            VVALOR = MAXVALUE(VBASE - VINSS_2P, 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 504, :VMES, :VANO, :VSAIDA2, :VVALOR,
                :P_DIA, :P_HOR, 0, ' - retido na 2ª parcela: ' || CAST(:VINSS_2P AS NUMERIC(15,2)), 0);
            DELETE FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
               AND PROCOD = 504 AND VALOR = 0;
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 917, :VMES, :VANO, 0, :VVALOR - :VBASE,
                :P_DIA, :P_HOR, 504, '', 0);
        END
    END

    -- 26. IRRF of the month and of the 13th, paid on the payment date; the
    --     monthly stage's taxed base (924) is written anew
    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1 AND PROCOD = 924;
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(1, 502, :IN_ID_FUNCIONARIO, :VMES, :VANO, :P_DIA, :P_HOR)
      INTO VL, VLV, VLR;
    EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VPRIMEIRO, 911, 924, 502, :VDEP_IRF,
        0, :VL, :VLV, :VLR, :IN_DT_PAGAMENTO, 0, :P_DIA, :P_HOR)
        RETURNING_VALUES :VSAIDA1, :VSAIDA2;
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(1, 522, :IN_ID_FUNCIONARIO, :VMES, :VANO, :P_DIA, :P_HOR)
      INTO VL, VLV, VLR;
    EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VPRIMEIRO, 917, 0, 522, :VDEP_IRF,
        0, :VL, :VLV, :VLR, :IN_DT_PAGAMENTO, 0, :P_DIA, :P_HOR)
        RETURNING_VALUES :VSAIDA1, :VSAIDA2;
    -- less what the second instalment withheld (a clerk's entry stays)
    IF (VL = 0 AND VIRRF_2P > 0) THEN
    BEGIN
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 522) INTO VBASE;
        IF (VBASE > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 522, :VMES, :VANO, :VSAIDA2,
                MAXVALUE(:VBASE - :VIRRF_2P, 0), :P_DIA, :P_HOR, 0,
                ' - retido na 2ª parcela: ' || CAST(:VIRRF_2P AS NUMERIC(15,2)), 0);
            DELETE FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
               AND PROCOD = 522 AND VALOR = 0;
        END
    END
    -- the vacation a termination pays (overdue, proportional, on the
    -- notice, doubled, and their third) is an indemnity, not taxable
    -- income: no tax is withheld on it (523 only as the clerk enters it)
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(1, 523, :IN_ID_FUNCIONARIO, :VMES, :VANO, :P_DIA, :P_HOR)
      INTO VL, VLV, VLR;
    IF (VL = 1) THEN
        EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VPRIMEIRO, 918, 0, 523,
            :VDEP_IRF, 0, :VL, :VLV, :VLR, :IN_DT_PAGAMENTO, 0, :P_DIA, :P_HOR)
            RETURNING_VALUES :VSAIDA1, :VSAIDA2;

    -- 27. the FGTS the termination collects
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 526) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 934) INTO VBASE;
        IF (VBASE > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 526, :VMES, :VANO, 0, :VBASE,
                :P_DIA, :P_HOR, 934, '', 0);
    END

    -- 28. an automatic loan for a negative net pay, no rounding
    EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, 0);
    EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, 0, '01', :VPRIMEIRO,
        :P_MES / 30, :P_HOR);

    -- 29. the settlement pays the month's net: 905 ends at 0
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 514) INTO VL;
    IF (VL = 0) THEN
    BEGIN
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 903) INTO VBASE;
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 904) INTO VVALOR;
        IF (VBASE - VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 514, :VMES, :VANO, 0, :VBASE - :VVALOR,
                :P_DIA, :P_HOR, 0, '', 0);
    END

    -- 30. the termination row, with the previous month's remuneration
    VREM_ANTERIOR = 0;
    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND MOVIMENTO = 1 AND PROCOD = 909
       AND ANO = EXTRACT(YEAR FROM DATEADD(-1 MONTH TO :VPRIMEIRO))
       AND MES = EXTRACT(MONTH FROM DATEADD(-1 MONTH TO :VPRIMEIRO))
      INTO VREM_ANTERIOR;
    OUT_ID_RECISAO = GEN_ID(GEN_ID_FO_RESCISAO, 1);
    INSERT INTO FO_FUNCIONARIOS_RESC (
        ID_RESCISAO, ID_FUNCIONARIO, MOTIVO, DT_AFASTAMENTO, DT_AVISO_PREVIO, DT_PAGAMENTO, DT_PROJECAO,
        AVP_TRABALHADO, AVP_INDENIZADO, SALDO_FGTS, NR_ATESTADO_OBITO, NR_PROC_TRABALHISTA, VENCIMENTO,
        COMPLEMENTAR, PENSAO_SAQUE_FGTS, REM_MES_ANTERIOR, DT_MOVIMENTO, ARTIGO_479_481, TIPO_AVISO)
    VALUES (
        :OUT_ID_RECISAO, :IN_ID_FUNCIONARIO, :IN_MOTIVO, :IN_DT_AFASTAMENTO,
        COALESCE(:IN_DT_AVISO, :IN_DT_AFASTAMENTO), :IN_DT_PAGAMENTO, COALESCE(:IN_DT_PROJECAO, :IN_DT_AFASTAMENTO),
        COALESCE(:IN_DIAS_AVISO_TRAB, 0), COALESCE(:IN_DIAS_AVISO_INDENIZADO, 0), COALESCE(:IN_SALDO_FGTS, 0),
        :IN_ATESTADO_OB, :IN_PROC_TRAB, :IN_VENC_CONTRATO,
        COALESCE(:IN_COMPLEMENTAR, 0), COALESCE(:IN_PENSAO_SAQUE_FGTS, 0), COALESCE(:VREM_ANTERIOR, 0),
        :IN_DT_MOVIMENTO, COALESCE(:IN_ARTIGO_479_481, 0), :IN_TIPOAVISO);

    -- 31. rows left at zero go (not the totals); a dismissal's deposit is
    --     collected with the termination, not in the month's deposit
    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
       AND VALOR = 0 AND PROCOD NOT IN (903, 904, 905);
    IF (VFGTS_RESC = 1) THEN
        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
           AND PROCOD IN (906, 907, 908, 910);

    -- 32. the clean-up of the bases
    EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, 0, 1, 1, '000');
    EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, 0);
END^

SET TERM ; ^

-- The bases, dependant counts and month's salary of one employee's slip
-- rows of a run (both copies): read from the calculated rubrics of the
-- movement and month; a base without a row stays 0. The salary is the one
-- in force in the month, so that the advance slip shows it too, or the
-- union's minimum that the payroll pays in its place. The 13th's
-- instalments have no monthly IRRF base: their IRRF base (917) is the one
-- shown. IN_GRUPO is kept for the callers and not used.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_RECIBOPAGTORODAPE (
    IN_TMP INTEGER,
    IN_GRUPO VARCHAR(10),
    IN_ID_FUNCIONARIO INTEGER,
    IN_DATA_MOV DATE,
    IN_MOVIMENTO INTEGER)
AS
DECLARE VARIABLE VPROCOD INTEGER;
DECLARE VARIABLE VVALOR MOEDA;
DECLARE VARIABLE VSALCONTINSS MOEDA = 0;
DECLARE VARIABLE VFGTSSAL MOEDA = 0;
DECLARE VARIABLE VSALCONT13 MOEDA = 0;
DECLARE VARIABLE VDEPFAMILIA MOEDA = 0;
DECLARE VARIABLE VDEPIRF MOEDA = 0;
DECLARE VARIABLE VSALARIOMES MOEDA = 0;
DECLARE VARIABLE VBASEINSSSAL MOEDA = 0;
DECLARE VARIABLE VBASEFGTSSAL MOEDA = 0;
DECLARE VARIABLE VBASEIRFSAL MOEDA = 0;
DECLARE VARIABLE VBASEIRFFER MOEDA = 0;
DECLARE VARIABLE VBASEFGTSSAL13 MOEDA = 0;
DECLARE VARIABLE VFGTSSAL13 MOEDA = 0;
DECLARE VARIABLE VBASEINSS13 MOEDA = 0;
DECLARE VARIABLE VPISO MOEDA;
BEGIN
    FOR SELECT PROCOD, VALOR
          FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND ANO = EXTRACT(YEAR FROM :IN_DATA_MOV)
           AND MES = EXTRACT(MONTH FROM :IN_DATA_MOV)
           AND MOVIMENTO = :IN_MOVIMENTO
           AND PROCOD IN (49, 62, 63, 64, 66, 923, 907, 908, 909, 910, 916, 917, 920, 924, 906, 918, 919, 936, 937, 938)
         ORDER BY PROCOD
          INTO VPROCOD, VVALOR
    DO
    BEGIN
        VVALOR = COALESCE(VVALOR, 0);
        IF (VPROCOD = 923) THEN VSALCONTINSS = VVALOR;
        ELSE IF (VPROCOD = 909) THEN VBASEINSSSAL = VVALOR;
        ELSE IF (VPROCOD = 910) THEN VBASEFGTSSAL = VVALOR;
        ELSE IF (VPROCOD = 906) THEN VFGTSSAL = VVALOR;
        ELSE IF (VPROCOD = 919) THEN VBASEFGTSSAL13 = VVALOR;
        ELSE IF (VPROCOD IN (907, 908)) THEN VFGTSSAL13 = VVALOR;
        ELSE IF (VPROCOD = 924) THEN VBASEIRFSAL = VVALOR;
        ELSE IF (VPROCOD = 917 AND IN_MOVIMENTO IN (131, 132)) THEN VBASEIRFSAL = VVALOR;
        ELSE IF (VPROCOD = 918) THEN VBASEIRFFER = VVALOR;
        ELSE IF (VPROCOD = 936) THEN VDEPFAMILIA = VVALOR;
        ELSE IF (VPROCOD = 937) THEN VDEPIRF = VVALOR;
        ELSE IF (VPROCOD = 916) THEN VBASEINSS13 = VVALOR;
        ELSE IF (VPROCOD = 920) THEN VSALCONT13 = VVALOR;
    END

    SELECT OUT_SALARIO
      FROM FO_SALARIO(EXTRACT(YEAR FROM :IN_DATA_MOV), EXTRACT(MONTH FROM :IN_DATA_MOV), :IN_ID_FUNCIONARIO)
      INTO VSALARIOMES;
    -- the salary paid: a monthly salary below the union's minimum is paid
    -- at the minimum (categories 101, 104, 105 and 901), as the payroll does
    VPISO = NULL;
    SELECT S.SINSMC
      FROM FO_FUNCIONARIOS F
      JOIN FO_SINDICATOS S ON S.SINCOD = F.FUNSIN
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND F.FUNPAG = '1'
       AND TRIM(F.FUNCAT) IN ('101', '104', '105', '901')
      INTO VPISO;
    IF (COALESCE(VPISO, 0) > COALESCE(VSALARIOMES, 0)) THEN
        VSALARIOMES = VPISO;

    UPDATE FO_TEMP_RECIBOPAGTO
       SET SALCONTINSS = :VSALCONTINSS, FGTSSAL = :VFGTSSAL, SALCONT13 = :VSALCONT13,
           DEPFAMILIA = :VDEPFAMILIA, DEPIRF = :VDEPIRF, SALARIOMES = COALESCE(:VSALARIOMES, 0),
           BASEINSSSAL = :VBASEINSSSAL, BASEFGTSSAL = :VBASEFGTSSAL, BASEIRFSAL = :VBASEIRFSAL,
           BASEIRFFER = :VBASEIRFFER, BASEFGTSSAL13 = :VBASEFGTSSAL13, FGTSSAL13 = :VFGTSSAL13,
           BASEINSS13 = :VBASEINSS13
     WHERE ID_TMP = :IN_TMP
       AND ID_FUNCIONARIO = :IN_ID_FUNCIONARIO;
END^

SET TERM ; ^

-- The accounting provision of vacation pay of an establishment up to
-- IN_DATA, into FO_TEMP_REL_PROVISAO_FERIAS under the run IN_ID_TEMP: for
-- every active employee (not self-employed, carrier or director) each open
-- acquisition period begun a month or more before IN_DATA, the latest
-- first. The latest period with other than 12 twelfths gives a
-- proportional row (2.5 days a twelfth; above 30 days, what exceeds the
-- entitlement's 30); a period with 12 twelfths or more, or an older one, a
-- normal row of at most 30 days, at double pay from 24 twelfths and triple
-- from 36. Per row: base = remuneration (monthly pay plus the vacation
-- average) / 30 x days; provision = base + a third of it; INSS at the
-- employer's rate of the employee (FO_SP_TAXA_PATRONAL: FPAS + work
-- accident x FAP + third parties + the employee's additional rate); FGTS
-- at the employee's rate. One row is returned per employee, with the count of
-- employees done, so that the caller can show the progress.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_PROVISAO_FERIAS (
    IN_ID_FILIAL INTEGER,
    IN_DATA DATE,
    IN_ID_TEMP INTEGER)
RETURNS (
    OUT_FEITOS INTEGER)
AS
DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VEMPRESA INTEGER;
DECLARE VARIABLE VENCARGOS NUMERIC(15,4);
DECLARE VARIABLE VCORTE DATE;
DECLARE VARIABLE VFUNC INTEGER;
DECLARE VARIABLE VANTERIOR INTEGER = -1;
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VINICIO DATE;
DECLARE VARIABLE VFIM DATE;
DECLARE VARIABLE VPRIMEIRO SMALLINT;
DECLARE VARIABLE VFGTS NUMERIC(15,4);
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE VPOR_MES MOEDA_CALC;
DECLARE VARIABLE VPOR_HORA MOEDA_CALC;
DECLARE VARIABLE VHORAS_MES MOEDA_CALC;
DECLARE VARIABLE VAVOS SMALLINT;
DECLARE VARIABLE VDIAS MOEDA_CALC;
DECLARE VARIABLE VFALTA INTEGER;
DECLARE VARIABLE VDESCONTA SMALLINT;
DECLARE VARIABLE VMED MOEDA_CALC;
DECLARE VARIABLE VREP MOEDA_CALC;
DECLARE VARIABLE VREMUN MOEDA;
DECLARE VARIABLE VTERCO MOEDA;
DECLARE VARIABLE VREAL MOEDA_CALC;
DECLARE VARIABLE VDIAS_BASE MOEDA_CALC;
DECLARE VARIABLE VFATOR SMALLINT;
DECLARE VARIABLE VLINHA SMALLINT;
DECLARE VARIABLE VBASE MOEDA_CALC;
DECLARE VARIABLE VPROVIS MOEDA;
DECLARE VARIABLE VINSS MOEDA;
DECLARE VARIABLE VVLRFGTS MOEDA;
BEGIN
    OUT_FEITOS = 0;
    VMES = EXTRACT(MONTH FROM IN_DATA);
    VANO = EXTRACT(YEAR FROM IN_DATA);
    VCORTE = DATEADD(-1 MONTH TO IN_DATA);
    SELECT ID_EMPRESA FROM FILIAIS WHERE ID_FILIAL = :IN_ID_FILIAL INTO VEMPRESA;

    FOR SELECT A.OUT_ID_FUNCIONARIO, A.OUT_NOME, P.INICIO_PER_AQUIS
          FROM FO_FUNCIONARIOS_ATIVOS(:IN_ID_FILIAL, :IN_DATA, 0, 1) A
          JOIN FO_FUNCIONARIOS_FERIAS P ON P.ID_FUNCIONARIO = A.OUT_ID_FUNCIONARIO
         WHERE COALESCE(TRIM(A.OUT_FUNCAT), '') NOT IN ('701', '711', '721', '722')
           AND COALESCE(P.SITUACAO, 0) < 3
           AND P.INICIO_PER_AQUIS <= :VCORTE
         ORDER BY A.OUT_NOME, A.OUT_ID_FUNCIONARIO, P.INICIO_PER_AQUIS DESC
          INTO VFUNC, VNOME, VINICIO
    DO
    BEGIN
        VPRIMEIRO = 0;
        IF (VFUNC <> VANTERIOR) THEN
        BEGIN
            IF (VANTERIOR <> -1) THEN
                SUSPEND;
            OUT_FEITOS = OUT_FEITOS + 1;
            VANTERIOR = VFUNC;
            VPRIMEIRO = 1;
            SELECT FIRST 1 OUT_PERCENTUAL FROM FO_SP_RETORNA_FGTS(:VFUNC, :VEMPRESA, :VMES, :VANO) INTO VFGTS;
            VFGTS = COALESCE(VFGTS, 0);
        -- the employer's rate the provision in the payroll charges
        VENCARGOS = 0;
        SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(:IN_ID_FILIAL, :VFUNC) INTO VENCARGOS;
            VSALARIO = NULL;
            SELECT FIRST 1 OUT_SALARIO FROM FO_SALARIO(:VANO, :VMES, :VFUNC) INTO VSALARIO;
            VPOR_MES = 0;
            VPOR_HORA = 0;
            VHORAS_MES = 0;
            SELECT FIRST 1 OUT_POR_MES, OUT_POR_HORA, OUT_HORAS_MES
              FROM FO_QUANTO_GANHA(EXTRACT(DAY FROM :IN_DATA), :VANO, :VMES, :VFUNC, COALESCE(:VSALARIO, 0))
              INTO VPOR_MES, VPOR_HORA, VHORAS_MES;
            VPOR_MES = COALESCE(VPOR_MES, 0);
            VPOR_HORA = COALESCE(VPOR_HORA, 0);
            VHORAS_MES = COALESCE(VHORAS_MES, 0);
        END

        VFIM = DATEADD(-1 DAY TO DATEADD(1 YEAR TO VINICIO));
        IF (VFIM > IN_DATA) THEN
            VFIM = IN_DATA;
        VAVOS = NULL;
        SELECT FIRST 1 OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(:VINICIO, :IN_DATA) INTO VAVOS;
        VAVOS = COALESCE(VAVOS, 0);
        VDIAS = 0;
        VFALTA = 0;
        SELECT FIRST 1 OUT_DIASCALC, OUT_FALTA, OUT_DESCONTA
          FROM FO_SP_DESCONTA_FALTA(:VFUNC, :VINICIO, :IN_DATA, :VAVOS, :VHORAS_MES, 28, :VPOR_HORA, 'F')
          INTO VDIAS, VFALTA, VDESCONTA;
        VDIAS = COALESCE(VDIAS, 0);
        VMED = 0;
        VREP = 0;
        SELECT FIRST 1 OUT_MED, OUT_REP
          FROM FO_SP_MEDIA(:VFUNC, IIF(:VAVOS >= 12, 27, 28), :VINICIO, :VFIM, :VPOR_HORA, 'F')
          INTO VMED, VREP;
        VREMUN = VPOR_MES + COALESCE(VMED, 0) + COALESCE(VREP, 0);

        -- 1: the proportional row, 2: the normal row
        VLINHA = 1;
        WHILE (VLINHA <= 2) DO
        BEGIN
            VDIAS_BASE = 0;
            VFATOR = 1;
            IF (VLINHA = 1 AND VPRIMEIRO = 1 AND VAVOS <> 12) THEN
            BEGIN
                VREAL = VAVOS * 2.5;
                VDIAS_BASE = VDIAS;
                IF (VREAL > 30 AND VREAL > VDIAS AND VDIAS > 0) THEN
                    VDIAS_BASE = VREAL - 30;
            END
            ELSE IF (VLINHA = 2 AND (VPRIMEIRO = 0 OR VAVOS >= 12)) THEN
            BEGIN
                VDIAS_BASE = MINVALUE(VDIAS, 30);
                IF (VAVOS >= 36) THEN
                    VFATOR = 3;
                ELSE IF (VAVOS >= 24) THEN
                    VFATOR = 2;
            END
            IF (VDIAS_BASE > 0) THEN
            BEGIN
                VTERCO = VREMUN * VFATOR + CAST(VREMUN * VFATOR AS NUMERIC(18,6)) / 3;
                VBASE = VREMUN * VFATOR * VDIAS_BASE / 30;
                VPROVIS = VBASE + CAST(VBASE AS NUMERIC(18,6)) / 3;
                VINSS = VPROVIS * VENCARGOS / 100;
                VVLRFGTS = VPROVIS * VFGTS / 100;
                INSERT INTO FO_TEMP_REL_PROVISAO_FERIAS (ID_TEMP, NOME, QTDDIA, QTDMES, DATAINI, DATAFIM, VLRREMUN,
                                                         VLRTERCO, VLRPROVIS, VLRINSS, VLRFGTS, VLRSOMA, QTDFALTA)
                VALUES (:IN_ID_TEMP, :VNOME, :VDIAS_BASE * :VFATOR, :VDIAS_BASE * :VFATOR / 2.5, :VINICIO, :VFIM,
                        :VREMUN * :VFATOR, :VTERCO, :VPROVIS, :VINSS, :VVLRFGTS, :VPROVIS + :VINSS + :VVLRFGTS,
                        :VFALTA);
            END
            VLINHA = VLINHA + 1;
        END
    END
    IF (VANTERIOR <> -1) THEN
        SUSPEND;
END^

SET TERM ; ^

-- The accounting provision of the 13th salary of an establishment up to
-- IN_DATA, into FO_TEMP_REL_PROVISAO_DECIMO under the run IN_ID_TEMP: for
-- every active employee outside the categories without a 13th salary
-- (201, 304, 701, 711, 721, 722, 731), by name, with a monthly pay above 0:
-- the months of FO_SP_CALCULO_13_MESES, provision = (monthly pay + the
-- 13th-salary average) x months / 12, INSS at the employer's rate of the
-- employee (FO_SP_TAXA_PATRONAL: FPAS + work accident x FAP + third
-- parties + the employee's additional rate) and FGTS at the employee's rate.
-- QTDDIA holds the months plus 0.12, which the report prints as "6,12".
-- One row is returned per employee, with the count done.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_PROVISAO_DECIMO (
    IN_ID_FILIAL INTEGER,
    IN_DATA DATE,
    IN_ID_TEMP INTEGER)
RETURNS (
    OUT_FEITOS INTEGER)
AS
DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VEMPRESA INTEGER;
DECLARE VARIABLE VENCARGOS NUMERIC(15,4);
DECLARE VARIABLE VFUNC INTEGER;
DECLARE VARIABLE VNOME VARCHAR(100);
DECLARE VARIABLE VADMISSAO DATE;
DECLARE VARIABLE VFGTS NUMERIC(15,4);
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE VPOR_MES MOEDA_CALC;
DECLARE VARIABLE VPOR_HORA MOEDA_CALC;
DECLARE VARIABLE VMESES SMALLINT;
DECLARE VARIABLE VMED MOEDA_CALC;
DECLARE VARIABLE VREP MOEDA_CALC;
DECLARE VARIABLE VREMUN MOEDA;
DECLARE VARIABLE VMEDIA MOEDA;
DECLARE VARIABLE VPROVIS MOEDA;
DECLARE VARIABLE VINSS MOEDA;
DECLARE VARIABLE VVLRFGTS MOEDA;
BEGIN
    OUT_FEITOS = 0;
    VMES = EXTRACT(MONTH FROM IN_DATA);
    VANO = EXTRACT(YEAR FROM IN_DATA);
    SELECT ID_EMPRESA FROM FILIAIS WHERE ID_FILIAL = :IN_ID_FILIAL INTO VEMPRESA;

    FOR SELECT A.OUT_ID_FUNCIONARIO, A.OUT_NOME, F.FUNADM
          FROM FO_FUNCIONARIOS_ATIVOS(:IN_ID_FILIAL, :IN_DATA, 0, 1) A
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = A.OUT_ID_FUNCIONARIO
         WHERE COALESCE(TRIM(A.OUT_FUNCAT), '') NOT IN ('201', '721', '304', '701', '711', '722', '731')
         ORDER BY A.OUT_NOME, A.OUT_ID_FUNCIONARIO
          INTO VFUNC, VNOME, VADMISSAO
    DO
    BEGIN
        OUT_FEITOS = OUT_FEITOS + 1;
        SELECT FIRST 1 OUT_PERCENTUAL FROM FO_SP_RETORNA_FGTS(:VFUNC, :VEMPRESA, :VMES, :VANO) INTO VFGTS;
        VFGTS = COALESCE(VFGTS, 0);
        -- the employer's rate the provision in the payroll charges
        VENCARGOS = 0;
        SELECT OUT_TAXA FROM FO_SP_TAXA_PATRONAL(:IN_ID_FILIAL, :VFUNC) INTO VENCARGOS;
        VSALARIO = NULL;
        SELECT FIRST 1 OUT_SALARIO FROM FO_SALARIO(:VANO, :VMES, :VFUNC) INTO VSALARIO;
        VPOR_MES = 0;
        VPOR_HORA = 0;
        SELECT FIRST 1 OUT_POR_MES, OUT_POR_HORA
          FROM FO_QUANTO_GANHA(EXTRACT(DAY FROM :IN_DATA), :VANO, :VMES, :VFUNC, COALESCE(:VSALARIO, 0))
          INTO VPOR_MES, VPOR_HORA;
        VPOR_MES = COALESCE(VPOR_MES, 0);
        VMESES = NULL;
        SELECT FIRST 1 OUT_MESES FROM FO_SP_CALCULO_13_MESES(:VFUNC, :VADMISSAO, :IN_DATA) INTO VMESES;
        VMESES = COALESCE(VMESES, 0);
        VMED = 0;
        VREP = 0;
        SELECT FIRST 1 OUT_MED, OUT_REP FROM FO_SP_MEDIA(:VFUNC, 19, :IN_DATA, :IN_DATA, COALESCE(:VPOR_HORA, 0), 'D')
          INTO VMED, VREP;
        VMEDIA = COALESCE(VMED, 0) + COALESCE(VREP, 0);
        IF (VPOR_MES > 0) THEN
        BEGIN
            VREMUN = VPOR_MES;
            VPROVIS = (VPOR_MES + VMEDIA) * VMESES / 12;
            VINSS = VPROVIS * VENCARGOS / 100;
            VVLRFGTS = VPROVIS * VFGTS / 100;
            INSERT INTO FO_TEMP_REL_PROVISAO_DECIMO (ID_TEMP, NOME, QTDDIA, QTDMES, VLRREMUN, VLRTERCO, VLRPROVIS,
                                                     VLRINSS, VLRFGTS, VLRSOMA)
            VALUES (:IN_ID_TEMP, :VNOME, :VMESES + 0.12, :VMESES, :VREMUN, :VREMUN + :VMEDIA, :VPROVIS, :VINSS,
                    :VVLRFGTS, :VPROVIS + :VINSS + :VVLRFGTS);
        END
        SUSPEND;
    END
END^

SET TERM ; ^

-- The DIRF values of one employee for one withholding code and calendar
-- year, one row per value line in the file's order (RTRT, RTPO, RTPP, RTDP,
-- RTPA, RTIRF, RIDAC, RIIRP, RIAP): OUT_V01 to OUT_V12 the months of
-- payment, OUT_V13 the 13th salary, all in cents. The months of most lines
-- come from the payment range: for IN_REGIME_PAG 0 (the payroll paid in the
-- following month) December of the year before to November, each row in
-- the field of the month after its DATA (the December payroll in January,
-- as the tax withheld on it is paid by DARF); for 1 the calendar year, each
-- row in its own month. RIIRP takes the calendar range and its own month; the
-- classes are the rubric's DIRF classification PROCDC ('01' taxable, '05'
-- alimony, '12' private pension, '15' exempt termination indemnities, '16'
-- daily allowances, '17' cash bonus of vacation); the vacation a
-- termination pays (27, 28, 79 and the third 39) and the indemnified
-- notice the employer pays (26), whatever their class, are exempt
-- indemnities (Lei 7.713/1988 art. 6 V): in RIIRP, never in RTRT. RTRT, RTPO and RTIRF are
-- always returned, RTPP only for code 561 with values, the others only with
-- values. OUT_TT_RENDIMENTO is the RTRT total in reais; OUT_TT_IR the income
-- tax withheld in the payment range until the RTIRF row, its total from it.
-- The 13th is declared once: a termination that finds the second instalment
-- paid declares its own 13th (19, the year's whole 13th as the termination
-- computed it) in place of the instalments'.
-- One pass over the employee's rows of the two ranges fills every line: the
-- rows are reached through the employee's index ("DATA + 0" keeps the date
-- index, which holds whole years of every employee, out of the plan).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_DIRF_REGISTROS (
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO_BASE INTEGER,
    IN_CAT_DIRF INTEGER,
    IN_REGIME_PAG INTEGER)
RETURNS (
    OUT_CODIGO VARCHAR(5),
    OUT_V01 NUMERIC(18,0),
    OUT_V02 NUMERIC(18,0),
    OUT_V03 NUMERIC(18,0),
    OUT_V04 NUMERIC(18,0),
    OUT_V05 NUMERIC(18,0),
    OUT_V06 NUMERIC(18,0),
    OUT_V07 NUMERIC(18,0),
    OUT_V08 NUMERIC(18,0),
    OUT_V09 NUMERIC(18,0),
    OUT_V10 NUMERIC(18,0),
    OUT_V11 NUMERIC(18,0),
    OUT_V12 NUMERIC(18,0),
    OUT_V13 NUMERIC(18,0),
    OUT_TT_RENDIMENTO NUMERIC(18,2),
    OUT_TT_IR NUMERIC(18,2))
AS
DECLARE VARIABLE VCAL_INI DATE;
DECLARE VARIABLE VCAL_FIM DATE;
DECLARE VARIABLE VPAG_INI DATE;
DECLARE VARIABLE VPAG_FIM DATE;
DECLARE VARIABLE VDATA DATE;
DECLARE VARIABLE VPROCOD INTEGER;
DECLARE VARIABLE VMOV INTEGER;
DECLARE VARIABLE VVALOR NUMERIC(18,2);
DECLARE VARIABLE VCDC VARCHAR(2);
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VM SMALLINT;
DECLARE VARIABLE VMC SMALLINT;
DECLARE VARIABLE VPAG BOOLEAN;
DECLARE VARIABLE VCAL BOOLEAN;
DECLARE VARIABLE VX NUMERIC(18,2);
DECLARE VARIABLE V13_PARCELA NUMERIC(18,2) = 0;
DECLARE VARIABLE V13_RESCISAO NUMERIC(18,2) = 0;
DECLARE VARIABLE V13_JA_PAGO NUMERIC(18,2) = 0;
DECLARE VARIABLE VIR NUMERIC(18,2);
DECLARE VARIABLE VSOMA NUMERIC(18,2);
DECLARE VARIABLE RTRT_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTRT_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPO_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPP_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTDP_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTPA_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RTIRF_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIDAC_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIIRP_13 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_01 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_02 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_03 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_04 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_05 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_06 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_07 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_08 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_09 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_10 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_11 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_12 NUMERIC(18,2) = 0;
DECLARE VARIABLE RIAP_13 NUMERIC(18,2) = 0;
BEGIN
    VCAL_INI = CAST(IN_ANO_BASE || '-01-01' AS DATE);
    VCAL_FIM = CAST(IN_ANO_BASE || '-12-31' AS DATE);
    IF (IN_REGIME_PAG = 0) THEN
    BEGIN
        VPAG_INI = CAST((IN_ANO_BASE - 1) || '-12-01' AS DATE);
        VPAG_FIM = CAST(IN_ANO_BASE || '-11-30' AS DATE);
    END
    ELSE
    BEGIN
        VPAG_INI = VCAL_INI;
        VPAG_FIM = VCAL_FIM;
    END
    VIR = 0;

    FOR SELECT C.DATA, C.PROCOD, C.MOVIMENTO, C.VALOR, E.PROCDC, E.TIPO
          FROM FO_EVENTOS_CALCULADOS C
          LEFT JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
           AND C.DATA + 0 BETWEEN MINVALUE(:VPAG_INI, :VCAL_INI) AND :VCAL_FIM
          INTO VDATA, VPROCOD, VMOV, VVALOR, VCDC, VTIPO
    DO
    BEGIN
        VVALOR = COALESCE(VVALOR, 0);
        -- VM: the month of payment; VMC: the month of DATA.
        VMC = EXTRACT(MONTH FROM VDATA);
        VM = VMC;
        IF (IN_REGIME_PAG = 0) THEN
            VM = EXTRACT(MONTH FROM DATEADD(1 MONTH TO VDATA));
        VPAG = VDATA BETWEEN VPAG_INI AND VPAG_FIM;
        VCAL = VDATA BETWEEN VCAL_INI AND VCAL_FIM;
        IF (VPAG AND VPROCOD IN (502, 503, 521, 522, 523)) THEN
            VIR = VIR + VVALOR;
        -- RTRT
        VX = 0;
        IF (VPAG AND (VCDC = '01' AND VTIPO = 'C' AND NOT (VPROCOD IN (9, 37) AND VMOV = 1) AND VPROCOD NOT IN (10, 11, 19, 26, 27, 28, 39, 41, 43, 79))) THEN
            VX = VVALOR;
        ELSE IF (VPAG AND (VCDC = '01' AND VTIPO = 'D' AND VMOV = 1)) THEN
            VX = -VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTRT_01 = RTRT_01 + VX;
            ELSE IF (VM = 2) THEN RTRT_02 = RTRT_02 + VX;
            ELSE IF (VM = 3) THEN RTRT_03 = RTRT_03 + VX;
            ELSE IF (VM = 4) THEN RTRT_04 = RTRT_04 + VX;
            ELSE IF (VM = 5) THEN RTRT_05 = RTRT_05 + VX;
            ELSE IF (VM = 6) THEN RTRT_06 = RTRT_06 + VX;
            ELSE IF (VM = 7) THEN RTRT_07 = RTRT_07 + VX;
            ELSE IF (VM = 8) THEN RTRT_08 = RTRT_08 + VX;
            ELSE IF (VM = 9) THEN RTRT_09 = RTRT_09 + VX;
            ELSE IF (VM = 10) THEN RTRT_10 = RTRT_10 + VX;
            ELSE IF (VM = 11) THEN RTRT_11 = RTRT_11 + VX;
            ELSE IF (VM = 12) THEN RTRT_12 = RTRT_12 + VX;
        END
        IF (VCAL AND ((VPROCOD = 41 AND VMOV <> 131) OR VPROCOD IN (11, 19, 43))) THEN
            RTRT_13 = RTRT_13 + VVALOR;
        IF (VCAL AND VMOV = 132 AND VPROCOD IN (11, 41)) THEN
            V13_PARCELA = V13_PARCELA + VVALOR;
        IF (VCAL AND VMOV = 1 AND VPROCOD = 19) THEN
            V13_RESCISAO = V13_RESCISAO + VVALOR;
        IF (VCAL AND VMOV = 1 AND VPROCOD = 511) THEN
            V13_JA_PAGO = V13_JA_PAGO + VVALOR;
        -- RTPO
        VX = 0;
        IF (VPAG AND (VPROCOD = 501 AND VMOV = 1)) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTPO_01 = RTPO_01 + VX;
            ELSE IF (VM = 2) THEN RTPO_02 = RTPO_02 + VX;
            ELSE IF (VM = 3) THEN RTPO_03 = RTPO_03 + VX;
            ELSE IF (VM = 4) THEN RTPO_04 = RTPO_04 + VX;
            ELSE IF (VM = 5) THEN RTPO_05 = RTPO_05 + VX;
            ELSE IF (VM = 6) THEN RTPO_06 = RTPO_06 + VX;
            ELSE IF (VM = 7) THEN RTPO_07 = RTPO_07 + VX;
            ELSE IF (VM = 8) THEN RTPO_08 = RTPO_08 + VX;
            ELSE IF (VM = 9) THEN RTPO_09 = RTPO_09 + VX;
            ELSE IF (VM = 10) THEN RTPO_10 = RTPO_10 + VX;
            ELSE IF (VM = 11) THEN RTPO_11 = RTPO_11 + VX;
            ELSE IF (VM = 12) THEN RTPO_12 = RTPO_12 + VX;
        END
        IF (VCAL AND (VPROCOD = 504)) THEN
            RTPO_13 = RTPO_13 + VVALOR;
        -- RTPP
        VX = 0;
        IF (VPAG AND (VCDC = '12')) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTPP_01 = RTPP_01 + VX;
            ELSE IF (VM = 2) THEN RTPP_02 = RTPP_02 + VX;
            ELSE IF (VM = 3) THEN RTPP_03 = RTPP_03 + VX;
            ELSE IF (VM = 4) THEN RTPP_04 = RTPP_04 + VX;
            ELSE IF (VM = 5) THEN RTPP_05 = RTPP_05 + VX;
            ELSE IF (VM = 6) THEN RTPP_06 = RTPP_06 + VX;
            ELSE IF (VM = 7) THEN RTPP_07 = RTPP_07 + VX;
            ELSE IF (VM = 8) THEN RTPP_08 = RTPP_08 + VX;
            ELSE IF (VM = 9) THEN RTPP_09 = RTPP_09 + VX;
            ELSE IF (VM = 10) THEN RTPP_10 = RTPP_10 + VX;
            ELSE IF (VM = 11) THEN RTPP_11 = RTPP_11 + VX;
            ELSE IF (VM = 12) THEN RTPP_12 = RTPP_12 + VX;
        END
        -- RTDP
        VX = 0;
        IF (VPAG AND (VPROCOD = 921)) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTDP_01 = RTDP_01 + VX;
            ELSE IF (VM = 2) THEN RTDP_02 = RTDP_02 + VX;
            ELSE IF (VM = 3) THEN RTDP_03 = RTDP_03 + VX;
            ELSE IF (VM = 4) THEN RTDP_04 = RTDP_04 + VX;
            ELSE IF (VM = 5) THEN RTDP_05 = RTDP_05 + VX;
            ELSE IF (VM = 6) THEN RTDP_06 = RTDP_06 + VX;
            ELSE IF (VM = 7) THEN RTDP_07 = RTDP_07 + VX;
            ELSE IF (VM = 8) THEN RTDP_08 = RTDP_08 + VX;
            ELSE IF (VM = 9) THEN RTDP_09 = RTDP_09 + VX;
            ELSE IF (VM = 10) THEN RTDP_10 = RTDP_10 + VX;
            ELSE IF (VM = 11) THEN RTDP_11 = RTDP_11 + VX;
            ELSE IF (VM = 12) THEN RTDP_12 = RTDP_12 + VX;
        END
        -- RTPA
        VX = 0;
        IF (VPAG AND (VCDC = '05' AND VMOV <> 132)) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTPA_01 = RTPA_01 + VX;
            ELSE IF (VM = 2) THEN RTPA_02 = RTPA_02 + VX;
            ELSE IF (VM = 3) THEN RTPA_03 = RTPA_03 + VX;
            ELSE IF (VM = 4) THEN RTPA_04 = RTPA_04 + VX;
            ELSE IF (VM = 5) THEN RTPA_05 = RTPA_05 + VX;
            ELSE IF (VM = 6) THEN RTPA_06 = RTPA_06 + VX;
            ELSE IF (VM = 7) THEN RTPA_07 = RTPA_07 + VX;
            ELSE IF (VM = 8) THEN RTPA_08 = RTPA_08 + VX;
            ELSE IF (VM = 9) THEN RTPA_09 = RTPA_09 + VX;
            ELSE IF (VM = 10) THEN RTPA_10 = RTPA_10 + VX;
            ELSE IF (VM = 11) THEN RTPA_11 = RTPA_11 + VX;
            ELSE IF (VM = 12) THEN RTPA_12 = RTPA_12 + VX;
        END
        IF (VPAG AND (VCDC = '05' AND VMOV = 132)) THEN
            RTPA_13 = RTPA_13 + VVALOR;
        -- RTIRF
        VX = 0;
        IF (VPAG AND (VPROCOD IN (502, 521, 523) OR (VPROCOD = 503 AND VMOV <> 1))) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RTIRF_01 = RTIRF_01 + VX;
            ELSE IF (VM = 2) THEN RTIRF_02 = RTIRF_02 + VX;
            ELSE IF (VM = 3) THEN RTIRF_03 = RTIRF_03 + VX;
            ELSE IF (VM = 4) THEN RTIRF_04 = RTIRF_04 + VX;
            ELSE IF (VM = 5) THEN RTIRF_05 = RTIRF_05 + VX;
            ELSE IF (VM = 6) THEN RTIRF_06 = RTIRF_06 + VX;
            ELSE IF (VM = 7) THEN RTIRF_07 = RTIRF_07 + VX;
            ELSE IF (VM = 8) THEN RTIRF_08 = RTIRF_08 + VX;
            ELSE IF (VM = 9) THEN RTIRF_09 = RTIRF_09 + VX;
            ELSE IF (VM = 10) THEN RTIRF_10 = RTIRF_10 + VX;
            ELSE IF (VM = 11) THEN RTIRF_11 = RTIRF_11 + VX;
            ELSE IF (VM = 12) THEN RTIRF_12 = RTIRF_12 + VX;
        END
        IF (VCAL AND (VPROCOD = 522)) THEN
            RTIRF_13 = RTIRF_13 + VVALOR;
        -- RIDAC
        VX = 0;
        IF (VPAG AND (VCDC = '16')) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RIDAC_01 = RIDAC_01 + VX;
            ELSE IF (VM = 2) THEN RIDAC_02 = RIDAC_02 + VX;
            ELSE IF (VM = 3) THEN RIDAC_03 = RIDAC_03 + VX;
            ELSE IF (VM = 4) THEN RIDAC_04 = RIDAC_04 + VX;
            ELSE IF (VM = 5) THEN RIDAC_05 = RIDAC_05 + VX;
            ELSE IF (VM = 6) THEN RIDAC_06 = RIDAC_06 + VX;
            ELSE IF (VM = 7) THEN RIDAC_07 = RIDAC_07 + VX;
            ELSE IF (VM = 8) THEN RIDAC_08 = RIDAC_08 + VX;
            ELSE IF (VM = 9) THEN RIDAC_09 = RIDAC_09 + VX;
            ELSE IF (VM = 10) THEN RIDAC_10 = RIDAC_10 + VX;
            ELSE IF (VM = 11) THEN RIDAC_11 = RIDAC_11 + VX;
            ELSE IF (VM = 12) THEN RIDAC_12 = RIDAC_12 + VX;
        END
        -- RIIRP
        VX = 0;
        -- the vacation a termination pays (overdue 27, proportional 28, on
        -- the notice 79, their third 39) and the indemnified notice (26)
        -- are exempt termination indemnities
        IF (VCAL AND (VCDC = '15' OR (VMOV = 1 AND VPROCOD IN (26, 27, 28, 39, 79)))) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VMC = 1) THEN RIIRP_01 = RIIRP_01 + VX;
            ELSE IF (VMC = 2) THEN RIIRP_02 = RIIRP_02 + VX;
            ELSE IF (VMC = 3) THEN RIIRP_03 = RIIRP_03 + VX;
            ELSE IF (VMC = 4) THEN RIIRP_04 = RIIRP_04 + VX;
            ELSE IF (VMC = 5) THEN RIIRP_05 = RIIRP_05 + VX;
            ELSE IF (VMC = 6) THEN RIIRP_06 = RIIRP_06 + VX;
            ELSE IF (VMC = 7) THEN RIIRP_07 = RIIRP_07 + VX;
            ELSE IF (VMC = 8) THEN RIIRP_08 = RIIRP_08 + VX;
            ELSE IF (VMC = 9) THEN RIIRP_09 = RIIRP_09 + VX;
            ELSE IF (VMC = 10) THEN RIIRP_10 = RIIRP_10 + VX;
            ELSE IF (VMC = 11) THEN RIIRP_11 = RIIRP_11 + VX;
            ELSE IF (VMC = 12) THEN RIIRP_12 = RIIRP_12 + VX;
        END
        -- RIAP
        VX = 0;
        IF (VPAG AND (VCDC = '17' AND VMOV <> 1)) THEN
            VX = VVALOR;
        IF (VX <> 0) THEN
        BEGIN
            IF (VM = 1) THEN RIAP_01 = RIAP_01 + VX;
            ELSE IF (VM = 2) THEN RIAP_02 = RIAP_02 + VX;
            ELSE IF (VM = 3) THEN RIAP_03 = RIAP_03 + VX;
            ELSE IF (VM = 4) THEN RIAP_04 = RIAP_04 + VX;
            ELSE IF (VM = 5) THEN RIAP_05 = RIAP_05 + VX;
            ELSE IF (VM = 6) THEN RIAP_06 = RIAP_06 + VX;
            ELSE IF (VM = 7) THEN RIAP_07 = RIAP_07 + VX;
            ELSE IF (VM = 8) THEN RIAP_08 = RIAP_08 + VX;
            ELSE IF (VM = 9) THEN RIAP_09 = RIAP_09 + VX;
            ELSE IF (VM = 10) THEN RIAP_10 = RIAP_10 + VX;
            ELSE IF (VM = 11) THEN RIAP_11 = RIAP_11 + VX;
            ELSE IF (VM = 12) THEN RIAP_12 = RIAP_12 + VX;
        END
    END

    -- a termination after the second instalment pays the year's whole 13th
    -- (19) and takes the instalments back (511): 19 is the 13th declared,
    -- the instalment's figure leaves the sum whole
    IF (V13_JA_PAGO > 0 AND V13_RESCISAO > 0) THEN
        RTRT_13 = RTRT_13 - V13_PARCELA;

    OUT_TT_IR = VIR;
    OUT_TT_RENDIMENTO = 0;
    -- RTRT
    OUT_CODIGO = 'RTRT';
    OUT_V01 = RTRT_01 * 100;
    OUT_V02 = RTRT_02 * 100;
    OUT_V03 = RTRT_03 * 100;
    OUT_V04 = RTRT_04 * 100;
    OUT_V05 = RTRT_05 * 100;
    OUT_V06 = RTRT_06 * 100;
    OUT_V07 = RTRT_07 * 100;
    OUT_V08 = RTRT_08 * 100;
    OUT_V09 = RTRT_09 * 100;
    OUT_V10 = RTRT_10 * 100;
    OUT_V11 = RTRT_11 * 100;
    OUT_V12 = RTRT_12 * 100;
    OUT_V13 = RTRT_13 * 100;
    VSOMA = RTRT_01 + RTRT_02 + RTRT_03 + RTRT_04 + RTRT_05 + RTRT_06 + RTRT_07 + RTRT_08 + RTRT_09 + RTRT_10 + RTRT_11 + RTRT_12 + RTRT_13;
    OUT_TT_RENDIMENTO = VSOMA;
    SUSPEND;
    -- RTPO
    OUT_CODIGO = 'RTPO';
    OUT_V01 = RTPO_01 * 100;
    OUT_V02 = RTPO_02 * 100;
    OUT_V03 = RTPO_03 * 100;
    OUT_V04 = RTPO_04 * 100;
    OUT_V05 = RTPO_05 * 100;
    OUT_V06 = RTPO_06 * 100;
    OUT_V07 = RTPO_07 * 100;
    OUT_V08 = RTPO_08 * 100;
    OUT_V09 = RTPO_09 * 100;
    OUT_V10 = RTPO_10 * 100;
    OUT_V11 = RTPO_11 * 100;
    OUT_V12 = RTPO_12 * 100;
    OUT_V13 = RTPO_13 * 100;
    VSOMA = RTPO_01 + RTPO_02 + RTPO_03 + RTPO_04 + RTPO_05 + RTPO_06 + RTPO_07 + RTPO_08 + RTPO_09 + RTPO_10 + RTPO_11 + RTPO_12 + RTPO_13;
    SUSPEND;
    -- RTPP
    OUT_CODIGO = 'RTPP';
    OUT_V01 = RTPP_01 * 100;
    OUT_V02 = RTPP_02 * 100;
    OUT_V03 = RTPP_03 * 100;
    OUT_V04 = RTPP_04 * 100;
    OUT_V05 = RTPP_05 * 100;
    OUT_V06 = RTPP_06 * 100;
    OUT_V07 = RTPP_07 * 100;
    OUT_V08 = RTPP_08 * 100;
    OUT_V09 = RTPP_09 * 100;
    OUT_V10 = RTPP_10 * 100;
    OUT_V11 = RTPP_11 * 100;
    OUT_V12 = RTPP_12 * 100;
    OUT_V13 = RTPP_13 * 100;
    VSOMA = RTPP_01 + RTPP_02 + RTPP_03 + RTPP_04 + RTPP_05 + RTPP_06 + RTPP_07 + RTPP_08 + RTPP_09 + RTPP_10 + RTPP_11 + RTPP_12 + RTPP_13;
    IF (IN_CAT_DIRF = 561 AND VSOMA > 0) THEN
        SUSPEND;
    -- RTDP
    OUT_CODIGO = 'RTDP';
    -- The 13th salary's deduction: that of the November payroll.
    IF (IN_REGIME_PAG = 0) THEN
        RTDP_13 = RTDP_12;
    ELSE
        RTDP_13 = RTDP_11;
    OUT_V01 = RTDP_01 * 100;
    OUT_V02 = RTDP_02 * 100;
    OUT_V03 = RTDP_03 * 100;
    OUT_V04 = RTDP_04 * 100;
    OUT_V05 = RTDP_05 * 100;
    OUT_V06 = RTDP_06 * 100;
    OUT_V07 = RTDP_07 * 100;
    OUT_V08 = RTDP_08 * 100;
    OUT_V09 = RTDP_09 * 100;
    OUT_V10 = RTDP_10 * 100;
    OUT_V11 = RTDP_11 * 100;
    OUT_V12 = RTDP_12 * 100;
    OUT_V13 = RTDP_13 * 100;
    VSOMA = RTDP_01 + RTDP_02 + RTDP_03 + RTDP_04 + RTDP_05 + RTDP_06 + RTDP_07 + RTDP_08 + RTDP_09 + RTDP_10 + RTDP_11 + RTDP_12 + RTDP_13;
    IF (VSOMA > 0) THEN
        SUSPEND;
    -- RTPA
    OUT_CODIGO = 'RTPA';
    OUT_V01 = RTPA_01 * 100;
    OUT_V02 = RTPA_02 * 100;
    OUT_V03 = RTPA_03 * 100;
    OUT_V04 = RTPA_04 * 100;
    OUT_V05 = RTPA_05 * 100;
    OUT_V06 = RTPA_06 * 100;
    OUT_V07 = RTPA_07 * 100;
    OUT_V08 = RTPA_08 * 100;
    OUT_V09 = RTPA_09 * 100;
    OUT_V10 = RTPA_10 * 100;
    OUT_V11 = RTPA_11 * 100;
    OUT_V12 = RTPA_12 * 100;
    OUT_V13 = RTPA_13 * 100;
    VSOMA = RTPA_01 + RTPA_02 + RTPA_03 + RTPA_04 + RTPA_05 + RTPA_06 + RTPA_07 + RTPA_08 + RTPA_09 + RTPA_10 + RTPA_11 + RTPA_12 + RTPA_13;
    IF (VSOMA > 0) THEN
        SUSPEND;
    -- RTIRF
    OUT_CODIGO = 'RTIRF';
    OUT_V01 = RTIRF_01 * 100;
    OUT_V02 = RTIRF_02 * 100;
    OUT_V03 = RTIRF_03 * 100;
    OUT_V04 = RTIRF_04 * 100;
    OUT_V05 = RTIRF_05 * 100;
    OUT_V06 = RTIRF_06 * 100;
    OUT_V07 = RTIRF_07 * 100;
    OUT_V08 = RTIRF_08 * 100;
    OUT_V09 = RTIRF_09 * 100;
    OUT_V10 = RTIRF_10 * 100;
    OUT_V11 = RTIRF_11 * 100;
    OUT_V12 = RTIRF_12 * 100;
    OUT_V13 = RTIRF_13 * 100;
    VSOMA = RTIRF_01 + RTIRF_02 + RTIRF_03 + RTIRF_04 + RTIRF_05 + RTIRF_06 + RTIRF_07 + RTIRF_08 + RTIRF_09 + RTIRF_10 + RTIRF_11 + RTIRF_12 + RTIRF_13;
    OUT_TT_IR = VSOMA;
    SUSPEND;
    -- RIDAC
    OUT_CODIGO = 'RIDAC';
    OUT_V01 = RIDAC_01 * 100;
    OUT_V02 = RIDAC_02 * 100;
    OUT_V03 = RIDAC_03 * 100;
    OUT_V04 = RIDAC_04 * 100;
    OUT_V05 = RIDAC_05 * 100;
    OUT_V06 = RIDAC_06 * 100;
    OUT_V07 = RIDAC_07 * 100;
    OUT_V08 = RIDAC_08 * 100;
    OUT_V09 = RIDAC_09 * 100;
    OUT_V10 = RIDAC_10 * 100;
    OUT_V11 = RIDAC_11 * 100;
    OUT_V12 = RIDAC_12 * 100;
    OUT_V13 = RIDAC_13 * 100;
    VSOMA = RIDAC_01 + RIDAC_02 + RIDAC_03 + RIDAC_04 + RIDAC_05 + RIDAC_06 + RIDAC_07 + RIDAC_08 + RIDAC_09 + RIDAC_10 + RIDAC_11 + RIDAC_12 + RIDAC_13;
    IF (VSOMA > 0) THEN
        SUSPEND;
    -- RIIRP
    OUT_CODIGO = 'RIIRP';
    OUT_V01 = RIIRP_01 * 100;
    OUT_V02 = RIIRP_02 * 100;
    OUT_V03 = RIIRP_03 * 100;
    OUT_V04 = RIIRP_04 * 100;
    OUT_V05 = RIIRP_05 * 100;
    OUT_V06 = RIIRP_06 * 100;
    OUT_V07 = RIIRP_07 * 100;
    OUT_V08 = RIIRP_08 * 100;
    OUT_V09 = RIIRP_09 * 100;
    OUT_V10 = RIIRP_10 * 100;
    OUT_V11 = RIIRP_11 * 100;
    OUT_V12 = RIIRP_12 * 100;
    OUT_V13 = RIIRP_13 * 100;
    VSOMA = RIIRP_01 + RIIRP_02 + RIIRP_03 + RIIRP_04 + RIIRP_05 + RIIRP_06 + RIIRP_07 + RIIRP_08 + RIIRP_09 + RIIRP_10 + RIIRP_11 + RIIRP_12 + RIIRP_13;
    IF (VSOMA > 0) THEN
        SUSPEND;
    -- RIAP
    OUT_CODIGO = 'RIAP';
    OUT_V01 = RIAP_01 * 100;
    OUT_V02 = RIAP_02 * 100;
    OUT_V03 = RIAP_03 * 100;
    OUT_V04 = RIAP_04 * 100;
    OUT_V05 = RIAP_05 * 100;
    OUT_V06 = RIAP_06 * 100;
    OUT_V07 = RIAP_07 * 100;
    OUT_V08 = RIAP_08 * 100;
    OUT_V09 = RIAP_09 * 100;
    OUT_V10 = RIAP_10 * 100;
    OUT_V11 = RIAP_11 * 100;
    OUT_V12 = RIAP_12 * 100;
    OUT_V13 = RIAP_13 * 100;
    VSOMA = RIAP_01 + RIAP_02 + RIAP_03 + RIAP_04 + RIAP_05 + RIAP_06 + RIAP_07 + RIAP_08 + RIAP_09 + RIAP_10 + RIAP_11 + RIAP_12 + RIAP_13;
    IF (VSOMA > 0) THEN
        SUSPEND;
END^

SET TERM ; ^
