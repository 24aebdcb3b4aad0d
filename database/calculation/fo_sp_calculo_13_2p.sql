-- The second instalment of the 13th salary (movement 132) of the employees
-- of a selection batch, in reference to December of IN_ANO: the whole 13th
-- proportional to the year's twelfths with the average of variable
-- earnings, less the first instalment, INSS, alimony and IRRF. The rows
-- belong to IN_MES of IN_ANO; IN_DT_CALCULO is the payment date (of the
-- IRRF and of the net pay).
--
-- Employees: condition below 108 on 1 December, company with the payroll
-- active, category none of 201, 721, 304, 701, 711, 722, 731, admitted by
-- 31 December. Their movement-132 rows of the month are replaced.
--
-- Twelfths T: 12, less the months before the admission month when admitted
-- in the year, and one more when fewer than 15 days of the admission month
-- were worked; less the months lost to leaves (FO_SP_MESES_AFAST_13). The
-- reference of 11 and 41 is T + 0.12.
--
-- The clerk's entry of a rubric takes the place of its amount. The
-- insalubrity flags have no effect. Nothing is caught here: the caller rolls
-- back the whole batch on any failure.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_13_2P (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_DT_CALCULO DATE,
    IN_FO_CALCULAR INTEGER,
    IN_INTEGRA_INSALUB SMALLINT,
    IN_ADD_INSALUB_HORA SMALLINT)
AS
    -- The latest month of the year with a row of the rubric in the
    -- movement, none when there is none: one look-up of the row's key a
    -- month from December down, never a walk through the employee's year.
    DECLARE FUNCTION ULTIMO_MES (
        IN_FUNCIONARIO INTEGER, IN_A SMALLINT, IN_MOV SMALLINT, IN_COD INTEGER) RETURNS SMALLINT
    AS
    DECLARE VARIABLE VM SMALLINT;
    BEGIN
        VM = 12;
        WHILE (VM >= 1) DO
        BEGIN
            IF (EXISTS(SELECT 1 FROM FO_EVENTOS_CALCULADOS
                        WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND ANO = :IN_A AND MES = :VM
                          AND MOVIMENTO = :IN_MOV AND PROCOD = :IN_COD)) THEN
                RETURN VM;
            VM = VM - 1;
        END
        RETURN NULL;
    END

DECLARE VARIABLE VDEZEMBRO DATE;
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VDEPARTAMENTO INTEGER;
DECLARE VARIABLE VMES_1P SMALLINT;
DECLARE VARIABLE VFIM_ANO DATE;
DECLARE VARIABLE VDED_DEP MOEDA;
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
DECLARE VARIABLE VCAT VARCHAR(3);
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VFUNPEN MOEDA;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
DECLARE VARIABLE VARRED_MENSAL MOEDA;
DECLARE VARIABLE VARRED_HORA MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VDEP_SAF INTEGER;
DECLARE VARIABLE VDEP_IRF INTEGER;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE VSALFAM MOEDA_CALC;
DECLARE VARIABLE VAVOS INTEGER;
DECLARE VARIABLE VPERDIDOS INTEGER;
DECLARE VARIABLE VREF MOEDA;
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VMEDIA MOEDA_CALC;
DECLARE VARIABLE VREP MOEDA_CALC;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VONZE MOEDA;
DECLARE VARIABLE VSAIDA1 MOEDA_CALC;
DECLARE VARIABLE VSAIDA2 MOEDA_CALC;
DECLARE VARIABLE VTEM_LANC SMALLINT;
BEGIN
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VDEZEMBRO = CAST(IN_ANO || '-12-1' AS DATE);
    VFIM_ANO = CAST(IN_ANO || '-12-31' AS DATE);
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);

    -- the deduction per dependant of the IRRF table in force in December
    VDED_DEP = 0;
    SELECT FIRST 1 COALESCE(DEDUCAO_DEP, 0) FROM IRRF_MES
     WHERE ANO * 100 + MES <= :IN_ANO * 100 + 12
     ORDER BY ANO DESC, MES DESC
      INTO VDED_DEP;
    VDED_DEP = COALESCE(VDED_DEP, 0);

    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, F.ID_FILIAL, TRIM(F.FUNCAT), F.FUNADM, F.FUNPAG, COALESCE(F.FUNPEN, 0),
               COALESCE(F.P_ALIM_TIPO, ''), COALESCE(E.ARRED_MENSALISTA, 0), COALESCE(E.ARRED_HORISTA, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
           AND E.EMP_ATIVA_FOLHA = 1
           AND TRIM(F.FUNCAT) NOT IN ('201', '721', '304', '701', '711', '722', '731')
           AND F.FUNADM <= :VFIM_ANO
         -- the batch leads, in its key order, whatever the statistics say
         -- (before any recompute the engine would walk the whole employee
         -- table on every call)
         PLAN JOIN (C ORDER PK_FO_CALCULAR, F INDEX (PK_FO_FUNCIONARIOS), E INDEX (PK_EMPRESAS))
         ORDER BY C.ID_FO_CALCULAR, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VFILIAL, VCAT, VADM, VFUNPAG, VFUNPEN, VALIM_TIPO, VARRED_MENSAL, VARRED_HORA
    DO
    BEGIN
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VDEZEMBRO, :VID) INTO VCOND;
        IF (COALESCE(VCOND, 108) >= 108) THEN
            CONTINUE;

        -- the department in force at the month's first day, looked up once
        -- for all his rows (the row trigger of FO_EVENTOS_CALCULADOS reads it)
        VDEPARTAMENTO = NULL;
        SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(:VID, :VPRIMEIRO) INTO VDEPARTAMENTO;
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO',
            VID || ';' || IN_ANO || ';' || IN_MES || ';' || COALESCE(VDEPARTAMENTO, 0));

        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 132;
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(132, :VID, :IN_MES, :IN_ANO, 1);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(132, :VID, :IN_MES, :IN_ANO);
        VTEM_LANC = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 132 AND COALESCE(REPETIR_MESES, 0) = 0), 1, 0);

        -- the twelfths
        VAVOS = 12;
        SELECT :VAVOS - OUT_AVOS FROM FO_SP_AVOS_ADMISSAO(:VADM, :IN_ANO) INTO VAVOS;
        VPERDIDOS = 0;
        SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:VID, :VDEZEMBRO) INTO VPERDIDOS;
        VAVOS = VAVOS - COALESCE(VPERDIDOS, 0);
        VREF = VAVOS + 0.12;

        -- 1. dependants on 31 December
        VDEP_SAF = 0;
        VDEP_IRF = 0;
        SELECT OUT_VDEPSAF, OUT_VDEPIRF FROM FO_SP_RETORNA_DEPENDENTE(:VID, :VFIM_ANO) INTO VDEP_SAF, VDEP_IRF;
        VDEP_SAF = COALESCE(VDEP_SAF, 0);
        VDEP_IRF = COALESCE(VDEP_IRF, 0);

        -- 2. salary and pay values of December
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:IN_ANO, 12, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA
          FROM FO_QUANTO_GANHA(IIF(:VFUNPAG = '5', 30, 31), :IN_ANO, 12, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR;
        P_MES = COALESCE(P_MES, 0);
        IF (VDEP_IRF > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 937, :IN_MES, :IN_ANO, 0, :VDEP_IRF, :P_DIA, :P_HOR, 0,
                '', 0, :VEMPRESA, :VFILIAL);
        IF (P_MES > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 938, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR, 0, '',
                0, :VEMPRESA, :VFILIAL);
        IF (VDEP_SAF > 0) THEN
        BEGIN
            VSALFAM = 0;
            SELECT OUT_VALOR FROM FO_SP_VALOR_SALFAMILIA(:IN_ANO, 12, :P_MES, :VDEP_SAF, :VADM, NULL, :VFIM_ANO, 0)
              INTO VSALFAM;
            IF (COALESCE(VSALFAM, 0) > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 936, :IN_MES, :IN_ANO, 0, :VDEP_SAF,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 3. the clerk's entries other than 11
        IF (VTEM_LANC = 1) THEN
            FOR SELECT L.PROCOD
                  FROM FO_EVENTOS_LANCADOS L
                  JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
                 WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 132
                   AND COALESCE(L.REPETIR_MESES, 0) = 0 AND L.PROCOD <> 11
                 ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
                  INTO VCOD
            DO
            BEGIN
                SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, :VCOD, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL, VLV, VLR;
                IF (VLV > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 0, '', 1, :VEMPRESA, :VFILIAL);
            END

        -- 4. the 13th salary and the average of variable earnings
        SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 11, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL, VLV, VLR;
        IF (VL = 1) THEN
            VVALOR = VLV;
        ELSE
            VVALOR = CAST(P_MES AS NUMERIC(18,4)) * VAVOS / 12;
        IF (VVALOR > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 11, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                :P_DIA, :P_HOR, 0, '', :VL, :VEMPRESA, :VFILIAL);
            SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 41, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL, VLV, VLR;
            IF (VL = 0 AND VAVOS > 0) THEN
            BEGIN
                VMEDIA = 0; VREP = 0;
                SELECT OUT_MED, OUT_REP FROM FO_SP_MEDIA(:VID, 41, :VDEZEMBRO, :VFIM_ANO, :P_HOR, 'D')
                  INTO VMEDIA, VREP;
                VMEDIA = COALESCE(VMEDIA, 0) + COALESCE(VREP, 0);
                VVALOR = VMEDIA * VAVOS / 12;
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 41, :IN_MES, :IN_ANO, :VREF, :VVALOR,
                        :P_DIA, :P_HOR, 0,
                        'Cálculo: (' || CAST(:VMEDIA AS NUMERIC(15,2)) || '/12 x ' || :VAVOS || ')', 0, :VEMPRESA,
                            :VFILIAL);
            END
        END

        -- 5. alimony on the gross pay (a share of the net pay is written
        --    with the IRRF, step 9)
        SELECT O_TEM FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 510, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL;
        IF (VL = 0 AND VFUNPEN > 0 AND VALIM_TIPO <> 'L') THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 132 AND PROCOD = 914
              INTO VBASE;
            IF (COALESCE(VBASE, 0) * VFUNPEN / 100 > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 510, :IN_MES, :IN_ANO, :VFUNPEN,
                    :VBASE * :VFUNPEN / 100, :P_DIA, :P_HOR, 914, '', 0, :VEMPRESA, :VFILIAL);
        END

        -- 6. INSS of the 13th on 916
        SELECT O_TEM FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 504, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL;
        IF (VL = 0) THEN
            EXECUTE PROCEDURE FO_SP_CALCULO_INSS_ETAPA(132, :VID, :IN_MES, :IN_ANO, :VCAT, 916, 920, 504, 0,
                :P_DIA, :P_HOR)
                RETURNING_VALUES :VSAIDA1, :VSAIDA2;

        -- 7. the first instalment deducted: the year's latest net total of
        --    movement 131, with the reference and history of its 10
        SELECT O_TEM FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 509, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL;
        IF (VL = 0) THEN
        BEGIN
            VBASE = 0;
            VMES_1P = ULTIMO_MES(:VID, :IN_ANO, 131, 903);
            IF (VMES_1P IS NOT NULL) THEN
                SELECT FIRST 1 VALOR FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :VMES_1P AND MOVIMENTO = 131 AND PROCOD = 903
                  INTO VBASE;
            VLR = 0;
            VHIST = '';
            VMES_1P = ULTIMO_MES(:VID, :IN_ANO, 131, 10);
            IF (VMES_1P IS NOT NULL) THEN
                SELECT FIRST 1 REFERENCIA, COALESCE(HISTORICO, '') FROM FO_EVENTOS_CALCULADOS
                 WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :VMES_1P AND MOVIMENTO = 131 AND PROCOD = 10
                  INTO VLR, VHIST;
            IF (COALESCE(VBASE, 0) > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 509, :IN_MES, :IN_ANO, COALESCE(:VLR, 0), :VBASE,
                    :P_DIA, :P_HOR, 903, COALESCE(:VHIST, ''), 0, :VEMPRESA, :VFILIAL);
        END

        -- 8. the dependants' deduction lowers the IRRF base 917 once
        SELECT O_TEM, O_VALOR FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 921, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL, VLV;
        IF (VL = 0) THEN
        BEGIN
            VONZE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 132 AND PROCOD = 11
              INTO VONZE;
            VLV = IIF(COALESCE(VONZE, 0) > 0, VDEP_IRF * VDED_DEP, 0);
            IF (VLV > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 921, :IN_MES, :IN_ANO, :VDEP_IRF, :VLV,
                    :P_DIA, :P_HOR, 0, '', 0, :VEMPRESA, :VFILIAL);
        END
        IF (VLV > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(132, :VID, 917, :IN_MES, :IN_ANO, 0, -:VLV,
                :P_DIA, :P_HOR, 921, '', 0, :VEMPRESA, :VFILIAL);

        -- 9. IRRF of the 13th on 917, dated IN_DT_CALCULO
        SELECT O_TEM, O_VALOR, O_REF FROM FO_SP_LANCADO(132, :VID, :IN_ANO, :IN_MES, 522, :P_DIA, :P_HOR, :VTEM_LANC) INTO VL, VLV, VLR;
        EXECUTE PROCEDURE FO_SP_CALCULO_IRRF_ETAPA(132, :VID, :IN_MES, :IN_ANO, :VDEZEMBRO, 917, 0, 522, 0,
            IIF(:VALIM_TIPO = 'L', :VFUNPEN, 0),
            :VL, :VLV, :VLR, :IN_DT_CALCULO, 1, :P_DIA, :P_HOR)
            RETURNING_VALUES :VSAIDA1, :VSAIDA2;

        -- 10. rounding or loan, the clean-up and the net pay's payment date
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(132, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(132, :VID, :IN_MES, :IN_ANO,
            IIF(:VFUNPAG = '1', :VARRED_MENSAL, :VARRED_HORA), :VCOND, :VDEZEMBRO, :P_DIA, :P_HOR);
        EXECUTE PROCEDURE FO_SP_CALCULO_AJUSTA_BASE(132, :VID, :IN_MES, :IN_ANO, 0, 0, :VDEP_SAF, '');
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(132, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(132, :VID, 905, :IN_MES, :IN_ANO, :IN_DT_CALCULO);
    END
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO', NULL);
END^

SET TERM ; ^
