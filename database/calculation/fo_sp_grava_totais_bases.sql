-- The totals and the bases one write of the calculated-event writer moves,
-- written in one call: FO_SP_GRAVA_EVENTOS calls it after writing a row,
-- with the amount the row moved (in cents), IN_TOTAIS 1 when the amount
-- counts in the totals and IN_BASES 1 when it spreads into the rubric's
-- bases. The rows and their values are those FO_SP_GRAVA_TOTAL and then
-- FO_SP_GRAVA_BASE write for the same amount, in the same order:
--   903 takes an earning and 904 a deduction (the other one is created
--   with 0 when missing), 905 is set to 903 - 904;
--   then every base the rubric's incidences and code name.
-- A row of a base (type B) or of a total without incidences is written
-- here in place, by the writer's rules for such a row: the amount at the
-- rubric's percentage is added, the reference is the percentage (0 for the
-- totals), each origin enters the history once. Any other row (948, which
-- takes the clerk's percentage, the additional rubric, a base or total set
-- up to total, replace or spread) goes through the writer.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_GRAVA_TOTAIS_BASES (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_EVENTO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_VALOR MOEDA,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC,
    IN_TOTAIS SMALLINT,
    IN_BASES SMALLINT)
AS
DECLARE VARIABLE VCODIGO INTEGER;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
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
DECLARE VARIABLE VFUNVAT SMALLINT;
DECLARE VARIABLE VFUNNOT SMALLINT;
DECLARE VARIABLE VFUNPEN MOEDA;
DECLARE VARIABLE VFUNPER MOEDA;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
-- the rows to write: "ccccc" + kind, one after the other
DECLARE VARIABLE VLISTA VARCHAR(300);
DECLARE VARIABLE VPOS SMALLINT;
DECLARE VARIABLE VFORMA CHAR(1);
DECLARE VARIABLE VGRAVA SMALLINT;
DECLARE VARIABLE VEM_LUGAR SMALLINT;
DECLARE VARIABLE VMOEDA MOEDA;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VT_PROVENTOS MOEDA;
DECLARE VARIABLE VT_DESCONTOS MOEDA;
DECLARE VARIABLE VT_RELER SMALLINT;
DECLARE VARIABLE VBASE_FGTS INTEGER;
DECLARE VARIABLE VCOD_DEPOSITO INTEGER;
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VMULTA MOEDA;
DECLARE VARIABLE VLANCADO SMALLINT;
DECLARE VARIABLE VLANC_VALOR MOEDA_CALC;
DECLARE VARIABLE VLANC_REF MOEDA_CALC;
DECLARE VARIABLE VAD_VALOR MOEDA;
DECLARE VARIABLE VAD_REFERENCIA MOEDA;
DECLARE VARIABLE VAD_BASE MOEDA_CALC;
DECLARE VARIABLE VATUAL MOEDA;
DECLARE VARIABLE VMES_CHEIO MOEDA_CALC;
DECLARE VARIABLE VDIAS SMALLINT;
-- one row of the list
DECLARE VARIABLE WCODIGO INTEGER;
DECLARE VARIABLE WREFERENCIA MOEDA;
DECLARE VARIABLE WVALOR MOEDA_CALC;
DECLARE VARIABLE WORIGEM INTEGER;
DECLARE VARIABLE WLOGHIST VARCHAR(100);
DECLARE VARIABLE WID_EVENTO INTEGER;
DECLARE VARIABLE WPERC MOEDA;
DECLARE VARIABLE WREFER MOEDA;
DECLARE VARIABLE WV MOEDA_CALC;
DECLARE VARIABLE WID_CALC INTEGER;
DECLARE VARIABLE WANTERIOR MOEDA;
DECLARE VARIABLE WHIST VARCHAR(500);
DECLARE VARIABLE WREF_ATUAL MOEDA;
DECLARE VARIABLE WVALOR_ATUAL MOEDA;
DECLARE VARIABLE WHIST_ATUAL VARCHAR(500);
DECLARE VARIABLE WTEXTO VARCHAR(100);
BEGIN
    -- the rubric's code, kind and incidences, read once for all its rows
    SELECT PROCOD, TIPO, COALESCE(PROIAP, 0), COALESCE(PROIRF, 0), COALESCE(PROFGT, 0),
           COALESCE(PROVTR, 0), COALESCE(PROPER, 0), COALESCE(PRODSR, 0), COALESCE(PROPEN, 0),
           COALESCE(PROCFD, 0), COALESCE(PROANU, 0), COALESCE(PROQUI, 0), COALESCE(PROBIE, 0),
           COALESCE(PROSFA, 0), COALESCE(PROINS, 0), COALESCE(PRODSC, 0), COALESCE(PROVAD, 0),
           COALESCE(PROBHE, 0), COALESCE(PROBAN, 0), COALESCE(PROCOD_VERBA_AD, 0)
      FROM FO_EVENTOS
     WHERE ID_FO_EVENTOS = :IN_EVENTO
      INTO VCODIGO, VTIPO, VPROIAP, VPROIRF, VPROFGT,
           VPROVTR, VPROPER, VPRODSR, VPROPEN,
           VPROCFD, VPROANU, VPROQUI, VPROBIE,
           VPROSFA, VPROINS, VPRODSC, VPROVAD,
           VPROBHE, VPROBAN, VVERBA_AD;
    IF (VCODIGO IS NULL) THEN
        EXIT;
    SELECT ID_EMPRESA, ID_FILIAL, COALESCE(FUNVAT, 0), COALESCE(FUNNOT, 0), COALESCE(FUNPEN, 0),
           COALESCE(FUNPER, 0), P_ALIM_TIPO
      FROM FO_FUNCIONARIOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VEMPRESA, VFILIAL, VFUNVAT, VFUNNOT, VFUNPEN, VFUNPER, VALIM_TIPO;

    -- The rows to write, in order: five digits of the code and the kind of
    -- row ("T" 903 or 904, "R" 905, "0" a base taking the amount, "1" the
    -- FGTS deposit, "2" the additional rubric, "3" the family-allowance
    -- base, "4" to "8" the termination bases).
    VMOEDA = COALESCE(IN_VALOR, 0);
    VBASE = IIF(VTIPO = 'D', -VMOEDA, VMOEDA);
    VLISTA = '';
    IF (IN_TOTAIS = 1) THEN
        VLISTA = '00903T00904T00905R';

    -- a base rubric spreads into no other base
    IF (IN_BASES = 1 AND VTIPO <> 'B') THEN
    BEGIN
        -- PIS / social contribution
        IF ((VPROIAP = 11 OR VPROINS = 1) AND VCODIGO < 500) THEN
            VLISTA = VLISTA || '009480';
        -- paid weekly rest on variable earnings
        IF (VPRODSR = 1) THEN
            VLISTA = VLISTA || '009120';
        -- INSS
        IF (VPROIAP = 11 AND IN_MOVIMENTO IN (1, 5, 132)) THEN
        BEGIN
            IF (IN_MOVIMENTO = 132) THEN
                VLISTA = VLISTA || '009160';
            ELSE IF (NOT (IN_MOVIMENTO = 1 AND VCODIGO = 503)) THEN
                VLISTA = VLISTA || '009090';
        END
        IF (VPROIAP = 12 AND IN_MOVIMENTO IN (1, 5, 132)) THEN
            VLISTA = VLISTA || '009160';
        -- IRRF: monthly, 13th salary, vacation (918 takes incidence 11 only
        -- in the vacation movement, the INSS 501 included)
        IF ((VPROIRF = 11 OR (VALIM_TIPO = 'L' AND VCODIGO = 510))
            AND VCODIGO NOT IN (13, 40, 503, 513)) THEN
            VLISTA = VLISTA || '009110';
        IF (VPROIRF = 12 OR (VPROIRF = 11 AND IN_MOVIMENTO = 132)) THEN
            VLISTA = VLISTA || '009170';
        IF (VPROIRF = 13 OR (VPROIRF = 11 AND IN_MOVIMENTO = 5)) THEN
            VLISTA = VLISTA || '009180';
        -- FGTS base and deposit
        IF (VPROFGT <> 0 AND IN_MOVIMENTO <> 5 AND NOT (VCODIGO = 19 AND IN_MOVIMENTO = 1)) THEN
        BEGIN
            VBASE_FGTS = CASE WHEN IN_MOVIMENTO = 1 THEN 910
                              WHEN IN_MOVIMENTO IN (2, 131, 132) THEN 919 END;
            VCOD_DEPOSITO = CASE WHEN IN_MOVIMENTO IN (1, 5) THEN 906
                                 WHEN IN_MOVIMENTO IN (2, 131) THEN 907
                                 WHEN IN_MOVIMENTO = 132 THEN 908 END;
            IF (VBASE_FGTS IS NOT NULL) THEN
                VLISTA = VLISTA || '00' || VBASE_FGTS || '0';
            IF (VCOD_DEPOSITO IS NOT NULL) THEN
                VLISTA = VLISTA || '00' || VCOD_DEPOSITO || '1';
        END
        -- teacher's base
        IF (VPRODSC = 1) THEN
            VLISTA = VLISTA || '009420';
        -- additional rubric computed on this one (a code no rubric can have
        -- writes nothing)
        IF (VPROVAD = 1 AND VVERBA_AD > 0 AND VVERBA_AD <> VCODIGO AND VVERBA_AD <= 32767) THEN
            VLISTA = VLISTA || LPAD(VVERBA_AD, 5, '0') || '2';
        -- transport voucher, hazard, seniority, night premium, alimony,
        -- overtime and confederative-contribution bases
        IF (VPROVTR = 1 AND VFUNVAT = 1) THEN
            VLISTA = VLISTA || '009460';
        IF (VPROPER = 1 AND VFUNPER > 0) THEN
            VLISTA = VLISTA || '009130';
        IF (VPROANU = 1 OR VPROBIE = 1 OR VPROQUI = 1) THEN
            VLISTA = VLISTA || '009470';
        IF (VPROBAN = 1 AND VFUNNOT = 1) THEN
            VLISTA = VLISTA || '009580';
        IF ((VPROPEN = 1 OR (VALIM_TIPO = 'L' AND VCODIGO IN (501, 502))) AND VFUNPEN > 0) THEN
            VLISTA = VLISTA || '009140';
        IF (VPROBHE = 1) THEN
            VLISTA = VLISTA || '009600';
        IF (VPROCFD = 1) THEN
            VLISTA = VLISTA || '009150';
        -- family allowance
        IF (VPROSFA = 1) THEN
            VLISTA = VLISTA || '009613';
        -- IRRF contribution salary
        IF (VCODIGO IN (911, 921) AND IN_MOVIMENTO < 131) THEN
            VLISTA = VLISTA || '009245';
        -- bases of the termination FGTS collection form
        IF (IN_MOVIMENTO = 1) THEN
        BEGIN
            IF (VPROFGT <> 0 AND VCODIGO NOT IN (26, 43)) THEN
                VLISTA = VLISTA || '009260009296';
            IF (VCODIGO IN (26, 43)) THEN
                VLISTA = VLISTA || '009270009297';
            IF (VCODIGO IN (33, 35, 36, 44, 47)) THEN
                VLISTA = VLISTA || '009284009298';
            IF (VCODIGO IN (35, 36)) THEN
                VLISTA = VLISTA || '009310';
            IF (VCODIGO IN (44, 47)) THEN
                VLISTA = VLISTA || '009320';
            IF (VCODIGO IN (32, 33, 45, 46, 48)) THEN
                VLISTA = VLISTA || '009330';
            IF (VCODIGO IN (35, 36, 44, 47, 32, 33, 45, 46, 48)) THEN
                VLISTA = VLISTA || '009340';
        END
    END

    VT_PROVENTOS = 0;
    VT_DESCONTOS = 0;
    VT_RELER = 0;
    VPOS = 1;
    WHILE (VPOS <= CHAR_LENGTH(VLISTA)) DO
    BEGIN
        WCODIGO = CAST(SUBSTRING(VLISTA FROM VPOS FOR 5) AS INTEGER);
        VFORMA = SUBSTRING(VLISTA FROM VPOS + 5 FOR 1);
        VPOS = VPOS + 6;
        WREFERENCIA = 0;
        WVALOR = VBASE;
        WORIGEM = VCODIGO;
        WLOGHIST = '';
        VGRAVA = 1;

        -- the amount of the row
        IF (VFORMA = 'R') THEN
        BEGIN
            -- 905 = 903 - 904, read back when a total went through the writer
            IF (VT_RELER = 1) THEN
            BEGIN
                VT_PROVENTOS = 0;
                VT_DESCONTOS = 0;
                SELECT C.VALOR
                  FROM FO_EVENTOS_CALCULADOS C
                 WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                   AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = 903
                  INTO VT_PROVENTOS;
                SELECT C.VALOR
                  FROM FO_EVENTOS_CALCULADOS C
                 WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                   AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = 904
                  INTO VT_DESCONTOS;
            END
            WVALOR = COALESCE(VT_PROVENTOS, 0) - COALESCE(VT_DESCONTOS, 0);
            WORIGEM = 0;
            WLOGHIST = '+[903] -[904]';
        END
        ELSE IF (VFORMA = '1') THEN
        BEGIN
            -- the deposit at the employee's FGTS rate, truncated to cents
            VTAXA = 0;
            SELECT OUT_PERCENTUAL, OUT_MULTA FROM FO_SP_RETORNA_FGTS(:IN_ID_FUNCIONARIO, :VEMPRESA, :IN_MES, :IN_ANO)
              INTO VTAXA, VMULTA;
            WREFERENCIA = VTAXA;
            WVALOR = TRUNC(VBASE * COALESCE(VTAXA, 0) / 100, 2);
        END
        ELSE IF (VFORMA = '2') THEN
        BEGIN
            -- unless the clerk entered it, the additional rubric's base
            -- (present value / present reference x 100) grows by the amount
            VLANCADO = 0;
            SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
              FROM FO_SP_EVENTOS_LANCADOS(:IN_MOVIMENTO, :WCODIGO, :IN_ID_FUNCIONARIO, :IN_MES, :IN_ANO, :IN_DIA, :IN_HORA)
              INTO VLANCADO, VLANC_VALOR, VLANC_REF;
            IF (COALESCE(VLANCADO, 0) <> 0) THEN
                VGRAVA = 0;
            ELSE
            BEGIN
                VAD_VALOR = 0;
                VAD_REFERENCIA = 0;
                SELECT C.VALOR, C.REFERENCIA
                  FROM FO_EVENTOS_CALCULADOS C
                 WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                   AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = :WCODIGO
                  INTO VAD_VALOR, VAD_REFERENCIA;
                VAD_BASE = 0;
                IF (VAD_REFERENCIA > 0) THEN
                    VAD_BASE = CAST(VAD_VALOR AS NUMERIC(18,6)) * 100 / VAD_REFERENCIA;
                VAD_BASE = VAD_BASE + VBASE;
                WVALOR = VAD_BASE;
            END
        END
        ELSE IF (VFORMA = '3') THEN
        BEGIN
            -- monthly salary enters 961 as the full month's salary once: when
            -- its row turns from zero to an amount, and leaves it when it
            -- turns back to zero
            IF (VCODIGO = 1) THEN
            BEGIN
                VATUAL = 0;
                SELECT C.VALOR
                  FROM FO_EVENTOS_CALCULADOS C
                 WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                   AND C.MOVIMENTO = :IN_MOVIMENTO AND C.ID_FO_EVENTOS = :IN_EVENTO
                  INTO VATUAL;
                VDIAS = EXTRACT(DAY FROM DATEADD(-1 DAY TO DATEADD(1 MONTH TO CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE))));
                VMES_CHEIO = COALESCE(IN_DIA, 0) * VDIAS;
                -- the row before this write held VATUAL - VMOEDA
                IF (VMOEDA <> 0 AND VATUAL <> 0 AND VATUAL - VMOEDA = 0) THEN
                    WVALOR = VMES_CHEIO;
                ELSE IF (VMOEDA <> 0 AND VATUAL = 0) THEN
                    WVALOR = -VMES_CHEIO;
                ELSE
                    WVALOR = 0;
            END
        END
        ELSE IF (VFORMA IN ('4', '8')) THEN
            WVALOR = IIF(VCODIGO = 33, 2 * VBASE, VBASE);
        ELSE IF (VFORMA = '5') THEN
            WVALOR = IIF(VCODIGO = 921, -VBASE, VBASE);
        IF (VFORMA = '6') THEN
            WORIGEM = 926;
        ELSE IF (VFORMA = '7') THEN
            WORIGEM = 927;
        ELSE IF (VFORMA = '8') THEN
            WORIGEM = 928;

        -- the row's rubric: a base, or a total that spreads nowhere, is
        -- written in place
        WID_EVENTO = NULL;
        VEM_LUGAR = 0;
        IF (VGRAVA = 1) THEN
            SELECT ID_FO_EVENTOS, PROPCT,
                   IIF(TIPO IN ('B', 'TC', 'TD', 'T') AND PROCOD <> 948
                       AND (COALESCE(ACUMULATOTAL, 0) = 0 OR PROCOD IN (903, 904, 905))
                       AND (TIPO = 'B'
                            OR (PROCOD IN (903, 904, 905)
                                AND COALESCE(PROIAP, 0) = 0 AND COALESCE(PROIRF, 0) = 0 AND COALESCE(PROFGT, 0) = 0
                                AND COALESCE(PROVTR, 0) = 0 AND COALESCE(PROPER, 0) = 0 AND COALESCE(PRODSR, 0) = 0
                                AND COALESCE(PROPEN, 0) = 0 AND COALESCE(PROCFD, 0) = 0 AND COALESCE(PROANU, 0) = 0
                                AND COALESCE(PROQUI, 0) = 0 AND COALESCE(PROBIE, 0) = 0 AND COALESCE(PROSFA, 0) = 0
                                AND COALESCE(PROINS, 0) = 0 AND COALESCE(PRODSC, 0) = 0 AND COALESCE(PROVAD, 0) = 0
                                AND COALESCE(PROBHE, 0) = 0 AND COALESCE(PROBAN, 0) = 0)), 1, 0)
              FROM FO_EVENTOS
             WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = :WCODIGO
              INTO WID_EVENTO, WPERC, VEM_LUGAR;
        IF (WID_EVENTO IS NULL) THEN
            VGRAVA = 0;

        IF (VGRAVA = 1 AND VEM_LUGAR = 1) THEN
        BEGIN
            WID_CALC = NULL;
            WANTERIOR = 0;
            WHIST = '';
            WREF_ATUAL = NULL;
            SELECT ID_EVENTOS_CALCULADOS, VALOR, COALESCE(HISTORICO, ''), REFERENCIA
              FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
               AND ANO = :IN_ANO
               AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO
               AND ID_FO_EVENTOS = :WID_EVENTO
              INTO WID_CALC, WANTERIOR, WHIST, WREF_ATUAL;
            WANTERIOR = COALESCE(WANTERIOR, 0);
            WVALOR_ATUAL = WANTERIOR;
            WHIST_ATUAL = WHIST;

            -- 903 takes an earning, 904 a deduction; the other one is
            -- created with 0 when missing and left alone otherwise
            IF (VFORMA = 'T') THEN
            BEGIN
                IF ((WCODIGO = 903 AND VTIPO = 'C') OR (WCODIGO = 904 AND VTIPO = 'D')) THEN
                    WVALOR = VMOEDA;
                ELSE IF (WID_CALC IS NULL) THEN
                BEGIN
                    WVALOR = 0;
                    WORIGEM = 0;
                END
                ELSE
                    VGRAVA = 0;
            END

            IF (VGRAVA = 1) THEN
            BEGIN
                -- as the writer does for a base or a total
                WREFER = COALESCE(WREFERENCIA, 0);
                IF (WREFER = -100) THEN
                BEGIN
                    WPERC = 100;
                    WREFER = 100;
                END
                IF (COALESCE(WPERC, 0) = 0) THEN
                    WV = 0;
                ELSE
                    WV = COALESCE(WVALOR, 0) * WPERC / 100;
                IF (WCODIGO IN (501, 504)) THEN
                    WV = TRUNC(WV, 2);
                IF (WCODIGO IN (903, 904, 905)) THEN
                    WREFER = 0;
                ELSE IF (WREFER = 0) THEN
                    WREFER = COALESCE(WPERC, 0);

                IF (COALESCE(WORIGEM, 0) <> 0 AND WORIGEM <> WCODIGO) THEN
                BEGIN
                    WTEXTO = IIF(WV >= 0, '+[', '-[') || WORIGEM || '] ';
                    IF (POSITION(WTEXTO IN WHIST) = 0 AND CHAR_LENGTH(WHIST) + CHAR_LENGTH(WTEXTO) <= 500) THEN
                        WHIST = WHIST || WTEXTO;
                END
                WTEXTO = COALESCE(WLOGHIST, '');
                IF (WTEXTO <> '' AND POSITION(WTEXTO IN WHIST) = 0 AND CHAR_LENGTH(WHIST) + CHAR_LENGTH(WTEXTO) <= 500) THEN
                    WHIST = WHIST || WTEXTO;

                IF (WCODIGO = 905) THEN
                    WANTERIOR = 0;

                IF (WID_CALC IS NULL) THEN
                    INSERT INTO FO_EVENTOS_CALCULADOS (
                        ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, MOVIMENTO,
                        ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO,
                        REFERENCIA, VALOR, LANCAMENTO, HISTORICO)
                    VALUES (
                        GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), :IN_ID_FUNCIONARIO, :WCODIGO, :IN_ANO, :IN_MES, :IN_MOVIMENTO,
                        :WID_EVENTO, :VEMPRESA, :VFILIAL, 0,
                        :WREFER, :WANTERIOR + :WV, 0, :WHIST);
                ELSE IF (WANTERIOR + WV <> WVALOR_ATUAL OR WREFER IS DISTINCT FROM WREF_ATUAL OR WHIST <> WHIST_ATUAL) THEN
                    UPDATE FO_EVENTOS_CALCULADOS
                       SET VALOR = :WANTERIOR + :WV,
                           REFERENCIA = :WREFER,
                           HISTORICO = :WHIST
                     WHERE ID_EVENTOS_CALCULADOS = :WID_CALC;
                WANTERIOR = WANTERIOR + WV;
            END
            IF (WCODIGO = 903 AND VFORMA = 'T') THEN
                VT_PROVENTOS = WANTERIOR;
            ELSE IF (WCODIGO = 904 AND VFORMA = 'T') THEN
                VT_DESCONTOS = WANTERIOR;
        END
        ELSE IF (VGRAVA = 1) THEN
        BEGIN
            -- any other row goes through the writer
            IF (VFORMA = 'T') THEN
            BEGIN
                VT_RELER = 1;
                IF ((WCODIGO = 903 AND VTIPO = 'C') OR (WCODIGO = 904 AND VTIPO = 'D')) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :WCODIGO, :IN_MES, :IN_ANO,
                        0, :VMOEDA, :IN_DIA, :IN_HORA, :VCODIGO, '', 0);
                ELSE IF (NOT EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS C
                                     WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
                                       AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = :WCODIGO)) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :WCODIGO, :IN_MES, :IN_ANO,
                        0, 0, :IN_DIA, :IN_HORA, 0, '', 0);
            END
            ELSE
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :WCODIGO, :IN_MES, :IN_ANO,
                    :WREFERENCIA, :WVALOR, :IN_DIA, :IN_HORA, :WORIGEM, :WLOGHIST, 0);
        END
    END
END^

SET TERM ; ^
