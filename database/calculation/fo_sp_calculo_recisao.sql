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
-- notice, the article-479 rubric and the date the vacation is counted to,
-- and the reason's share of the indemnified notice, of the proportional
-- 13th and of the proportional vacation, and whether the complete periods
-- are paid.
-- The indemnified notice the employer pays (26) projects the 13th (43, 44,
-- 45), the vacation (79) and its FGTS (47, 48); the notice the employee
-- owes (516) projects nothing.
-- After the 13th's second instalment, its INSS (504) and IRRF (522) are
-- only what the whole 13th owes beyond what that instalment withheld, and
-- the 13th deducted as paid (511) counts the withheld taxes with the net
-- pay. When the termination's 13th owes less than was withheld, the INSS's
-- excess is given back (29) and 511 counts only the IRRF it owes.
-- Each open vacation period is paid once: the complete ones (27), doubled
-- when overdue (75, 76), and the running one by twelfths (28, 79).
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
DECLARE VARIABLE VDOBRO_VLR MOEDA_CALC;
DECLARE VARIABLE VDOBRO MOEDA_CALC;
DECLARE VARIABLE VFALTAS INTEGER;
DECLARE VARIABLE VRUB19_FGTS SMALLINT;
DECLARE VARIABLE VSAIDA1 MOEDA_CALC;
DECLARE VARIABLE VSAIDA2 MOEDA_CALC;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VREM_ANTERIOR MOEDA;
DECLARE VARIABLE VINSS_2P MOEDA_CALC;
DECLARE VARIABLE VIRRF_2P MOEDA_CALC;
DECLARE VARIABLE VPENSAO_LIQ MOEDA;
DECLARE VARIABLE VPENSAO_BRUTO MOEDA;
DECLARE VARIABLE VPENSAO_43 SMALLINT;
DECLARE VARIABLE VBRUTO_13 MOEDA_CALC;
DECLARE VARIABLE VAVISO_PCT NUMERIC(5,2);
DECLARE VARIABLE VDECIMO_PCT NUMERIC(5,2);
DECLARE VARIABLE VFER_VENCIDAS SMALLINT;
DECLARE VARIABLE VFER_PROP_PCT NUMERIC(5,2);
DECLARE VARIABLE VID_FERIAS INTEGER;
DECLARE VARIABLE VPER_INICIO DATE;
DECLARE VARIABLE VPER_FIM DATE;
DECLARE VARIABLE VTOMADOS INTEGER;
DECLARE VARIABLE VAVOS_FIM INTEGER;
DECLARE VARIABLE VAVOS_NOVO INTEGER;
DECLARE VARIABLE VDIAS_FIM MOEDA_CALC;
DECLARE VARIABLE VDIAS_79 MOEDA_CALC;
DECLARE VARIABLE VVENC_DIAS MOEDA_CALC;
DECLARE VARIABLE VVENC_VLR MOEDA_CALC;
DECLARE VARIABLE VDIAS_FER MOEDA_CALC;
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
    VAVISO_PCT = 100; VDECIMO_PCT = 100; VFER_VENCIDAS = 1; VFER_PROP_PCT = 100;
    SELECT FGTS_RESCISAO, MULTA_DEPOSITOS, MULTA_SALDO, MULTA_PERCENTUAL, AVISO_INDENIZADO, AVISO_DO_EMPREGADO,
           AVISO_TRABALHADO, RUBRICA_ARTIGO_479, FERIAS_NO_AFASTAMENTO, AVISO_PERCENTUAL, DECIMO_PERCENTUAL,
           FERIAS_VENCIDAS, FERIAS_PROPORCIONAIS
      FROM FO_MOTIVOS_REGRAS WHERE CODIGO = :IN_MOTIVO
      INTO VFGTS_RESC, VMULTA_DEP, VMULTA_SALDO, VMULTA_MOTIVO, VAVISO_INDEN, VAVISO_EMPREGADO,
           VAVISO_TRAB, VRUBRICA_479, VFERIAS_AFASTA, VAVISO_PCT, VDECIMO_PCT,
           VFER_VENCIDAS, VFER_PROP_PCT;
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
            -- the reason's share of it (none for cause, half for culpa
            -- recíproca)
            VVALOR = (VS + VMEDIA_13) / 12 * VAVOS * VDECIMO_PCT / 100;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 19, :VMES, :VANO, :VAVOS + 0.12, :VVALOR,
                    :P_DIA, :P_HOR, 0, '(Salário mês: ' || CAST(:VS AS NUMERIC(15,2)) || ' + média do ano: '
                    || CAST(:VMEDIA_13 AS NUMERIC(15,2)) || ') / 12 * ' || :VAVOS
                    || IIF(:VDECIMO_PCT <> 100, ' * ' || CAST(:VDECIMO_PCT AS INTEGER) || '%', ''), 0);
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
        VVALOR = (P_MES + VMEDIA_13) / 12 * VMESES * VDECIMO_PCT / 100;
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

    -- 13. FGTS on the 13th, whatever the reason (Lei 8.036/1990 art. 15:
    --     the 13th is FGTS remuneration), and its fine
    EXECUTE PROCEDURE SOBRE_LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 36, 19, :VFGTS, 1,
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
            -- the employer pays the reason's share of it (half for the
            -- agreement and culpa recíproca); the days stay whole
            VVALOR = (IIF(VFUNPAG = '1', P_MES / 30, P_MES / VDIAS_MES) + VMEDIA_AV / 30) * IN_DIAS_AVISO_INDENIZADO
                     * IIF(VRUBRICA_AVISO = 26, VAVISO_PCT, 100) / 100;
            IF (VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, :VRUBRICA_AVISO, :VMES, :VANO,
                    :IN_DIAS_AVISO_INDENIZADO, :VVALOR, :P_DIA, :P_HOR, 0,
                    :VHIST || ') / 30 * ' || :IN_DIAS_AVISO_INDENIZADO
                    || IIF(:VRUBRICA_AVISO = 26 AND :VAVISO_PCT <> 100,
                           ' * ' || CAST(:VAVISO_PCT AS INTEGER) || '%', ''), 0);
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

    -- 18.-20. the vacation of every open period, oldest first, each paid
    --     once. The contract ends at the projection of the notice the
    --     employer pays (its days count as service, CLT art. 487 § 1), else
    --     at the departure.
    --     A complete period (its year ended by the departure) pays the days
    --     its absences leave, less those taken (27), at the average of its
    --     own year, whatever the reason (CLT art. 146); doubled (75, 76 its
    --     third) when its concession period, the 12 months after it (art.
    --     134), ended before the contract's end (art. 137).
    --     The running period pays its twelfths to the departure (28) and
    --     those the projection adds (79), a projection past the period's
    --     end adding the next period's twelfths; the reason's share of them
    --     (none for cause, CLT art. 146 sole paragraph; half for culpa
    --     recíproca, TST Súmula 14).
    --     Each complete period's part of 27 and 75 is kept apart
    --     (FO_RESC_FERIAS_PERIODOS) for the termination form, which prints
    --     every period on its own line.
    DELETE FROM FO_RESC_FERIAS_PERIODOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES;
    VDT_FERIAS = IN_DT_AFASTAMENTO;
    IF (VPAGA_AVISO = 1 AND VFERIAS_AFASTA = 0 AND COALESCE(IN_DT_PROJECAO, IN_DT_AFASTAMENTO) > IN_DT_AFASTAMENTO) THEN
        VDT_FERIAS = IN_DT_PROJECAO;
    VVENC_DIAS = 0; VVENC_VLR = 0; VDOBRO_VLR = 0; VDIAS_28 = 0; VDIAS_79 = 0;
    FOR SELECT ID_FUNC_FERIAS, INICIO_PER_AQUIS FROM FO_FUNCIONARIOS_FERIAS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND COALESCE(SITUACAO, 0) < 3
           AND INICIO_PER_AQUIS <= :IN_DT_AFASTAMENTO
         ORDER BY INICIO_PER_AQUIS
          INTO VID_FERIAS, VPER_INICIO
    DO
    BEGIN
        VTOMADOS = 0;
        SELECT COALESCE(SUM(COALESCE(DIAS, 0) + COALESCE(ABONO, 0)), 0) FROM FO_FUNCIONARIOS_FERIAS_GOZO
         WHERE ID_FUNC_FERIAS = :VID_FERIAS
          INTO VTOMADOS;
        VPER_FIM = DATEADD(-1 DAY TO DATEADD(1 YEAR TO VPER_INICIO));
        IF (VPER_FIM <= IN_DT_AFASTAMENTO) THEN
        BEGIN
            VDIAS_FER = 0;
            SELECT OUT_DIASCALC FROM FO_SP_DESCONTA_FALTA(:IN_ID_FUNCIONARIO, :VPER_INICIO, :VPER_FIM, 12, :VCARGA, 27,
                                                          :P_HOR, 'F')
              INTO VDIAS_FER;
            VDIAS_FER = MAXVALUE(COALESCE(VDIAS_FER, 0) - VTOMADOS, 0);
            IF (VDIAS_FER > 0 AND VFER_VENCIDAS = 1) THEN
            BEGIN
                VMED = 0; VREP = 0;
                SELECT FIRST 1 COALESCE(OUT_MED, 0), COALESCE(OUT_REP, 0)
                  FROM FO_SP_MEDIA(:IN_ID_FUNCIONARIO, 27, :VPER_INICIO, :VPER_FIM, :P_HOR, 'F')
                  INTO VMED, VREP;
                VVALOR = (P_MES + COALESCE(VMED, 0) + COALESCE(VREP, 0)) / 30 * VDIAS_FER;
                VVENC_DIAS = VVENC_DIAS + VDIAS_FER;
                VVENC_VLR = VVENC_VLR + VVALOR;
                VDOBRO = IIF(DATEADD(1 YEAR TO VPER_FIM) < VDT_FERIAS, VVALOR, 0);
                VDOBRO_VLR = VDOBRO_VLR + VDOBRO;
                INSERT INTO FO_RESC_FERIAS_PERIODOS (ID_FUNCIONARIO, ANO, MES, INICIO, FIM, DIAS, VALOR, DOBRO)
                VALUES (:IN_ID_FUNCIONARIO, :VANO, :VMES, :VPER_INICIO, :VPER_FIM, :VDIAS_FER, :VVALOR, :VDOBRO);
            END
        END
        ELSE
        BEGIN
            VAVOS = 0;
            SELECT OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(:VPER_INICIO, :IN_DT_AFASTAMENTO) INTO VAVOS;
            VAVOS = MINVALUE(COALESCE(VAVOS, 0), 12);
            VDIAS_FER = 0;
            SELECT OUT_DIASCALC FROM FO_SP_DESCONTA_FALTA(:IN_ID_FUNCIONARIO, :VPER_INICIO, :IN_DT_AFASTAMENTO, :VAVOS,
                                                          :VCARGA, 28, :P_HOR, 'F')
              INTO VDIAS_FER;
            VDIAS_FER = MAXVALUE(COALESCE(VDIAS_FER, 0) - VTOMADOS, 0);
            VDIAS_28 = VDIAS_28 + VDIAS_FER;
            IF (VDT_FERIAS > IN_DT_AFASTAMENTO) THEN
            BEGIN
                VAVOS_FIM = 0;
                SELECT OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(:VPER_INICIO, MINVALUE(:VDT_FERIAS, :VPER_FIM))
                  INTO VAVOS_FIM;
                VAVOS_FIM = MINVALUE(COALESCE(VAVOS_FIM, 0), 12);
                VAVOS_NOVO = 0;
                IF (VDT_FERIAS > VPER_FIM) THEN
                    SELECT OUT_MAVOS FROM FO_SP_CALCULO_FERIAS_AVOS(DATEADD(1 DAY TO :VPER_FIM), :VDT_FERIAS)
                      INTO VAVOS_NOVO;
                VDIAS_FIM = 0;
                SELECT OUT_DIASCALC FROM FO_SP_DESCONTA_FALTA(:IN_ID_FUNCIONARIO, :VPER_INICIO, :IN_DT_AFASTAMENTO,
                                                              :VAVOS_FIM, :VCARGA, 28, :P_HOR, 'F')
                  INTO VDIAS_FIM;
                VDIAS_FIM = MAXVALUE(COALESCE(VDIAS_FIM, 0) - VTOMADOS, 0);
                VDIAS_79 = VDIAS_79 + MAXVALUE(VDIAS_FIM - VDIAS_FER, 0) + COALESCE(VAVOS_NOVO, 0) * 2.5;
            END
        END
    END

    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 27) INTO VL;
    -- a 27 the clerk entered is hers: no period stands for it
    IF (VL = 1) THEN
        DELETE FROM FO_RESC_FERIAS_PERIODOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES;
    IF (VL = 0 AND VVENC_VLR > 0) THEN
    BEGIN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 27, :VMES, :VANO, :VVENC_DIAS, :VVENC_VLR,
            :P_DIA, :P_HOR, 0, 'Valor: ' || CAST(:VVENC_VLR AS NUMERIC(15,2)) || ' Dias: '
            || CAST(:VVENC_DIAS AS NUMERIC(15,2)), 0);
        IF (VDOBRO_VLR > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 75, :VMES, :VANO, 30, :VDOBRO_VLR,
                :P_DIA, :P_HOR, 27, 'Multa sobre férias vencidas', 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 76, :VMES, :VANO, 33.33, :VDOBRO_VLR,
                :P_DIA, :P_HOR, 75, 'Ref.1/3 do valor da multa', 0);
        END
    END

    VDIAS_28 = VDIAS_28 * VFER_PROP_PCT / 100;
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 28) INTO VL;
    IF (VL = 0 AND VDIAS_28 > 0) THEN
    BEGIN
        VVALOR = (P_MES + VMEDIA_FER) / 30 * VDIAS_28;
        IF (VVALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 28, :VMES, :VANO, :VDIAS_28, :VVALOR,
                :P_DIA, :P_HOR, 0, '(Salário mês: ' || CAST(:P_MES AS NUMERIC(15,2)) || ' + média do período: '
                || CAST(:VMEDIA_FER AS NUMERIC(15,2)) || ') / 30 * ' || CAST(:VDIAS_28 AS NUMERIC(15,2)), 0);
    END

    VDIAS_79 = VDIAS_79 * VFER_PROP_PCT / 100;
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 79) INTO VL;
    IF (VL = 0 AND VPAGA_AVISO = 1 AND VDIAS_79 > 0) THEN
    BEGIN
        VVALOR = (P_MES + VMEDIA_FER) / 30 * VDIAS_79;
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 79, :VMES, :VANO, :VDIAS_79, :VVALOR,
            :P_DIA, :P_HOR, 0, '', 0);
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
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_INSS_13_' || :IN_ID_FUNCIONARIO, NULL);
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
        -- less what the second instalment withheld: a 13th revised below
        -- the instalments owes less than they withheld, and the excess is
        -- given back (29; Lei 8.212/1991 art. 28 § 7: the contribution
        -- stands on the 13th's own value). The 13th's IRRF base still falls
        -- by the whole 13th's INSS
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 504) INTO VBASE;
        IF (VINSS_2P > 0) THEN
        BEGIN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 29) INTO VL;
            IF (VL = 0 AND VINSS_2P > VBASE) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 29, :VMES, :VANO, 0, :VINSS_2P - :VBASE,
                    :P_DIA, :P_HOR, 504, 'Retido na 2ª parcela: ' || CAST(:VINSS_2P AS NUMERIC(15,2))
                    || ', devido: ' || CAST(:VBASE AS NUMERIC(15,2)), 0);
            VVALOR = MAXVALUE(VBASE - VINSS_2P, 0);
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 504, :VMES, :VANO, :VSAIDA2, :VVALOR,
                :P_DIA, :P_HOR, 0, ' - retido na 2ª parcela: ' || CAST(:VINSS_2P AS NUMERIC(15,2)), 0);
            DELETE FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1
               AND PROCOD = 504 AND VALOR = 0;
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 917, :VMES, :VANO, 0, :VVALOR - :VBASE,
                :P_DIA, :P_HOR, 504, '', 0);
            -- that INSS is a legal deduction of the 13th's tax too, though
            -- no row of this month holds it (see FO_SP_CALCULO_IRRF_ETAPA)
            RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_INSS_13_' || :IN_ID_FUNCIONARIO, :VBASE - :VVALOR);
        END
    END

    -- 26. IRRF of the month and of the 13th, paid on the payment date; the
    --     monthly stage's taxed base (924) is written anew
    DELETE FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES AND MOVIMENTO = 1 AND PROCOD = 924;
    --     (alimony as a share of the net: of the month's pay less its INSS
    --     and IRRF, and of the 13th's; as a share of the gross: the 13th's
    --     is added here, the month's came with the monthly stage)
    SELECT IIF(P_ALIM_TIPO = 'L', COALESCE(FUNPEN, 0), 0), IIF(P_ALIM_TIPO = 'B', COALESCE(FUNPEN, 0), 0)
      FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VPENSAO_LIQ, VPENSAO_BRUTO;
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(1, 502, :IN_ID_FUNCIONARIO, :VMES, :VANO, :P_DIA, :P_HOR)
      INTO VL, VLV, VLR;
    EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VPRIMEIRO, 911, 924, 502, :VDEP_IRF,
        :VPENSAO_LIQ, :VL, :VLV, :VLR, :IN_DT_PAGAMENTO, 0, :P_DIA, :P_HOR)
        RETURNING_VALUES :VSAIDA1, :VSAIDA2;
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 19) INTO VBASE;
    --     the 13th on the indemnified notice (43) is 13th salary (STJ Tema
    --     192) and its alimony follows rubric 43's alimony incidence, one
    --     rule for both kinds of share (a clerk whose order leaves it out,
    --     REsp 1.332.808/SC, unticks it). Ticked, a share of the net stands
    --     on the 13th's whole net (917, of 19 and 43) and a share of the
    --     gross on 19 and 43 (a clerk's entry of 43 came with the monthly
    --     stage's gross share already). Unticked, the gross share stands on
    --     19 alone and the net share on the 13th's net less 43 and its share
    --     of the 13th's INSS and IRRF: the fraction of the net the rest of
    --     the 13th's taxable income makes (FO_SP_CALCULO_PENSAO_ALIM)
    SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 43) INTO VVALOR;
    VPENSAO_43 = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS WHERE ID_EMPRESA = :VEMPRESA AND PROCOD = 43
                                                      AND COALESCE(PROPEN, 0) = 1), 1, 0);
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_PARTE_' || :IN_ID_FUNCIONARIO, NULL);
    IF (VPENSAO_LIQ > 0 AND VPENSAO_43 = 0 AND VVALOR > 0) THEN
    BEGIN
        SELECT COALESCE(SUM(C.VALOR), 0)
          FROM FO_EVENTOS_CALCULADOS C
          JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
         WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :VANO AND C.MES = :VMES
           AND C.MOVIMENTO = 1 AND E.TIPO = 'C' AND COALESCE(E.PROIRF, 0) = 12
         PLAN JOIN (C INDEX (FO_EVENTOS_CALCULADOS_IDX4), E INDEX (PK_FO_EVENTOS))
          INTO VBRUTO_13;
        IF (VBRUTO_13 > 0) THEN
            RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_PARTE_' || :IN_ID_FUNCIONARIO,
                CAST(CAST(MAXVALUE(:VBRUTO_13 - :VVALOR, 0) AS NUMERIC(18,11)) / :VBRUTO_13 AS NUMERIC(18,9)));
    END
    SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 43) INTO VL;
    IF (VL = 1 OR VPENSAO_43 = 0) THEN
        VVALOR = 0;
    IF (VPENSAO_BRUTO > 0 AND VBASE + VVALOR > 0) THEN
        EXECUTE PROCEDURE FO_SP_CALCULO_PENSAO_ALIM(:IN_ID_FUNCIONARIO, :VPRIMEIRO, 1, :P_DIA, :P_HOR,
            :VPENSAO_BRUTO, 0, 0, 917, :VBASE + :VVALOR);
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(1, 522, :IN_ID_FUNCIONARIO, :VMES, :VANO, :P_DIA, :P_HOR)
      INTO VL, VLV, VLR;
    EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(1, :IN_ID_FUNCIONARIO, :VMES, :VANO, :VPRIMEIRO, 917, 0, 522, :VDEP_IRF,
        IIF(:VBASE > 0, :VPENSAO_LIQ, 0), :VL, :VLV, :VLR, :IN_DT_PAGAMENTO, 0, :P_DIA, :P_HOR)
        RETURNING_VALUES :VSAIDA1, :VSAIDA2;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_PARTE_' || :IN_ID_FUNCIONARIO, NULL);
    -- less what the second instalment withheld (a clerk's entry stays); a
    -- 13th revised below the instalments gives the excess back: the 13th
    -- deducted as paid (511) counts only the IRRF the revised 13th owes (the
    -- 13th is taxed on its own value, Lei 7.713/1988 art. 26)
    IF (VL = 0 AND VIRRF_2P > 0) THEN
    BEGIN
        SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 522) INTO VBASE;
        IF (VIRRF_2P > VBASE) THEN
        BEGIN
            SELECT O_TEM FROM FO_SP_LANCADO(1, :IN_ID_FUNCIONARIO, :VANO, :VMES, 511) INTO VL;
            SELECT O_VALOR FROM LINHA(:IN_ID_FUNCIONARIO, :VANO, :VMES, 511) INTO VVALOR;
            IF (VL = 0 AND VVALOR > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 511, :VMES, :VANO, 100,
                    MAXVALUE(:VVALOR - (:VIRRF_2P - :VBASE), 0), :P_DIA, :P_HOR, 0,
                    ' - IRRF devolvido: ' || CAST(:VIRRF_2P - :VBASE AS NUMERIC(15,2)), 0);
            VL = 0;
        END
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
