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
            -- the latest month with the first instalment's net total: one
            -- look-up of the row's key a month from December down
            VMES_1P = 12;
            WHILE (VMES_1P >= 1 AND NOT EXISTS(
                       SELECT 1 FROM FO_EVENTOS_CALCULADOS
                        WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :VMES_1P
                          AND MOVIMENTO = 131 AND PROCOD = 903)) DO
                VMES_1P = VMES_1P - 1;
            IF (VMES_1P < 1) THEN
                VMES_1P = NULL;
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
            -- (the two rows by their whole key, each: with the key's head
            -- outside the alternatives an engine without statistics would
            -- read every row of the employee's month)
            SELECT SUM(IIF(PROCOD = :VBASE_FGTS, VALOR, 0)), SUM(IIF(PROCOD = :VCOD_DEPOSITO, VALOR, 0))
              FROM FO_EVENTOS_CALCULADOS
             WHERE (ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
                    AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :VBASE_FGTS)
                OR (ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
                    AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :VCOD_DEPOSITO)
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
    -- (the vacation pay and its third that a month carries from the
    -- vacation movement had their alimony there, with the vacation)
    IF ((VPROPEN = 1 OR (VALIM_TIPO = 'L' AND VCODIGO IN (501, 502))) AND VFUNPEN > 0
        AND NOT (IN_MOVIMENTO = 1 AND VCODIGO IN (9, 37))) THEN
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
        -- the termination's own deposits; the balance the fine also stands
        -- on is the termination row's, which the guide adds
        IF (VCODIGO IN (35, 36, 44, 47)) THEN
        BEGIN
            IF (VGRAVA_928 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 928, :IN_MES, :IN_ANO,
                    0, :VVALOR, :IN_DIA, :IN_HORA, :VCODIGO, '', 0, :VEMPRESA, :VFILIAL);
            IF (VGRAVA_929 = 1) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 929, :IN_MES, :IN_ANO,
                    0, :VVALOR, :IN_DIA, :IN_HORA, 928, '', 0, :VEMPRESA, :VFILIAL);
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
