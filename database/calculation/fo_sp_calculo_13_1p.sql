-- The first instalment of the 13th salary (movement 131) of the employees
-- of a selection batch, with no taxes; the rows belong to IN_MES of IN_ANO.
-- An employee with the whole year (admitted before it) is advanced half of
-- the salary of the month before IN_MES and half of the average of
-- variable earnings (Lei 4.749/1965 art. 2: "metade do salário recebido
-- pelo respectivo empregado no mês anterior"), whatever months a leave cost
-- him; one admitted in the year half of the 13th proportional to the
-- twelfths counted up to IN_MES_CALC, and of the average likewise, on the
-- salary of the month before too when he was employed in it.
--
-- Employees: condition below 108 at the first day of IN_MES, company with
-- the payroll active, category none of 201, 721, 304, 701, 711, 722, 731,
-- admitted by the first day after IN_MES_CALC. Their movement-131 rows of
-- the month are replaced.
--
-- Twelfths T: 12 for the whole year; else IN_MES_CALC, less the months
-- before the admission month, and one more when fewer than 15 days of the
-- admission month were worked; less the months lost to leaves
-- (FO_SP_MESES_AFAST_13). The reference of 10 and 41 is T + 0.12 (12.12
-- for the whole year).
--
-- The insalubrity flags have no effect. Nothing is caught here: the caller
-- rolls back the whole batch on any failure.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_13_1P (
    IN_ANO SMALLINT,
    IN_MES SMALLINT,
    IN_MES_CALC SMALLINT,
    IN_FO_CALCULAR INTEGER,
    IN_INTEGRA_INSALUB SMALLINT,
    IN_ADD_INSALUB_HORA SMALLINT)
AS
DECLARE VARIABLE VPRIMEIRO DATE;
DECLARE VARIABLE VULTIMO DATE;
DECLARE VARIABLE VDIAS_MES SMALLINT;
DECLARE VARIABLE VFIM_CONTADO DATE;
DECLARE VARIABLE VLIMITE_ADM DATE;
DECLARE VARIABLE VID INTEGER;
DECLARE VARIABLE VEMPRESA SMALLINT;
DECLARE VARIABLE VFILIAL SMALLINT;
DECLARE VARIABLE VADM DATE;
DECLARE VARIABLE VFUNPAG CHAR(1);
DECLARE VARIABLE VARRED_MENSAL MOEDA;
DECLARE VARIABLE VARRED_HORA MOEDA;
DECLARE VARIABLE VCOND SMALLINT;
DECLARE VARIABLE VSALARIO MOEDA;
DECLARE VARIABLE P_MES MOEDA_CALC;
DECLARE VARIABLE P_DIA MOEDA_CALC;
DECLARE VARIABLE P_HOR MOEDA_CALC;
DECLARE VARIABLE VAVOS INTEGER;
DECLARE VARIABLE VAVOS_ADM INTEGER;
DECLARE VARIABLE VPERDIDOS INTEGER;
DECLARE VARIABLE VREF MOEDA;
DECLARE VARIABLE VCOD INTEGER;
DECLARE VARIABLE VL SMALLINT;
DECLARE VARIABLE VLV MOEDA_CALC;
DECLARE VARIABLE VLR MOEDA_CALC;
DECLARE VARIABLE VVALOR MOEDA_CALC;
DECLARE VARIABLE VMEDIA MOEDA_CALC;
DECLARE VARIABLE VREP MOEDA_CALC;
DECLARE VARIABLE VESCRITO SMALLINT;
DECLARE VARIABLE VTEM_LANC SMALLINT;
DECLARE VARIABLE VDEPARTAMENTO INTEGER;
DECLARE VARIABLE VMES_SAL SMALLINT;
DECLARE VARIABLE VANO_SAL SMALLINT;
DECLARE VARIABLE VDIAS_SAL SMALLINT;
BEGIN
    IF (IN_ANO < 1999) THEN
        EXCEPTION DATA_BLOQUEADA;
    VPRIMEIRO = CAST(IN_ANO || '-' || IN_MES || '-1' AS DATE);
    VULTIMO = DATEADD(-1 DAY TO DATEADD(1 MONTH TO VPRIMEIRO));
    VDIAS_MES = EXTRACT(DAY FROM VULTIMO);
    VLIMITE_ADM = DATEADD(1 MONTH TO CAST(IN_ANO || '-' || IN_MES_CALC || '-1' AS DATE));
    VFIM_CONTADO = DATEADD(-1 DAY TO VLIMITE_ADM);

    FOR SELECT F.ID_FUNCIONARIO, F.ID_EMPRESA, F.ID_FILIAL, F.FUNADM, F.FUNPAG,
               COALESCE(E.ARRED_MENSALISTA, 0), COALESCE(E.ARRED_HORISTA, 0)
          FROM FO_CALCULAR C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          JOIN EMPRESAS E ON E.ID_EMPRESA = F.ID_EMPRESA + 0
         WHERE C.ID_FO_CALCULAR = :IN_FO_CALCULAR
           AND E.EMP_ATIVA_FOLHA = 1
           AND TRIM(F.FUNCAT) NOT IN ('201', '721', '304', '701', '711', '722', '731')
           AND F.FUNADM <= :VLIMITE_ADM
         -- the batch leads, in its key order, whatever the statistics say
         -- (before any recompute the engine would walk the whole employee
         -- table on every call)
         PLAN JOIN (C ORDER PK_FO_CALCULAR, F INDEX (PK_FO_FUNCIONARIOS), E INDEX (PK_EMPRESAS))
         ORDER BY C.ID_FO_CALCULAR, C.ID_FUNCIONARIO
          INTO VID, VEMPRESA, VFILIAL, VADM, VFUNPAG, VARRED_MENSAL, VARRED_HORA
    DO
    BEGIN
        VCOND = NULL;
        SELECT OUT_CONDICAO FROM FO_SP_CONDICAO(:VPRIMEIRO, :VID) INTO VCOND;
        IF (COALESCE(VCOND, 108) >= 108) THEN
            CONTINUE;

        -- the department in force at the month's first day, looked up once
        -- for all his rows (the row trigger of FO_EVENTOS_CALCULADOS reads it)
        VDEPARTAMENTO = NULL;
        SELECT OUT_ID_F_DEPARTAMENTO FROM FO_SEL_DEPARTAMENTO(:VID, :VPRIMEIRO) INTO VDEPARTAMENTO;
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO',
            VID || ';' || IN_ANO || ';' || IN_MES || ';' || COALESCE(VDEPARTAMENTO, 0));

        DELETE FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 131;
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(131, :VID, :IN_MES, :IN_ANO, 1);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_FIXO(131, :VID, :IN_MES, :IN_ANO);
        VTEM_LANC = IIF(EXISTS(SELECT 1 FROM FO_EVENTOS_LANCADOS
                                WHERE ID_FUNCIONARIO = :VID AND ANO = :IN_ANO AND MES = :IN_MES
                                  AND MOVIMENTO = 131 AND COALESCE(REPETIR_MESES, 0) = 0), 1, 0);

        -- the twelfths
        VAVOS_ADM = 0;
        SELECT OUT_AVOS FROM FO_SP_AVOS_ADMISSAO(:VADM, :IN_ANO) INTO VAVOS_ADM;
        VPERDIDOS = 0;
        SELECT OUT_MESES_AFASTADO FROM FO_SP_MESES_AFAST_13(:VID, :VPRIMEIRO) INTO VPERDIDOS;
        VPERDIDOS = COALESCE(VPERDIDOS, 0);
        -- the whole year advances half of the salary: twelve twelfths
        IF (VADM < CAST(IN_ANO || '-1-1' AS DATE)) THEN
            VAVOS = 12;
        ELSE
            VAVOS = IN_MES_CALC - COALESCE(VAVOS_ADM, 0) - VPERDIDOS;
        VREF = VAVOS + 0.12;

        -- 1. salary and pay values: the month before's, when he was
        --    employed then (a raise of this month is not advanced)
        VMES_SAL = IN_MES;
        VANO_SAL = IN_ANO;
        VDIAS_SAL = VDIAS_MES;
        IF (VADM < VPRIMEIRO) THEN
        BEGIN
            VMES_SAL = IIF(IN_MES = 1, 12, IN_MES - 1);
            VANO_SAL = IIF(IN_MES = 1, IN_ANO - 1, IN_ANO);
            VDIAS_SAL = EXTRACT(DAY FROM DATEADD(-1 DAY TO VPRIMEIRO));
        END
        VSALARIO = 0;
        SELECT OUT_SALARIO FROM FO_SALARIO(:VANO_SAL, :VMES_SAL, :VID) INTO VSALARIO;
        P_MES = NULL; P_DIA = NULL; P_HOR = NULL;
        SELECT OUT_POR_MES, OUT_POR_DIA, OUT_POR_HORA
          FROM FO_QUANTO_GANHA(IIF(:VFUNPAG = '5', 30, :VDIAS_SAL), :VANO_SAL, :VMES_SAL, :VID, :VSALARIO)
          INTO P_MES, P_DIA, P_HOR;
        P_MES = COALESCE(P_MES, 0);
        IF (P_MES > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(131, :VID, 938, :IN_MES, :IN_ANO, 0, :P_MES, :P_DIA, :P_HOR, 0, '',
                0, :VEMPRESA, :VFILIAL);

        -- 2. the clerk's entries other than 10
        IF (VTEM_LANC = 1) THEN
            FOR SELECT L.PROCOD
                  FROM FO_EVENTOS_LANCADOS L
                  JOIN FO_EVENTOS R ON R.ID_EMPRESA = :VEMPRESA AND R.PROCOD = L.PROCOD
                 WHERE L.ID_FUNCIONARIO = :VID AND L.ANO = :IN_ANO AND L.MES = :IN_MES AND L.MOVIMENTO = 131
                   AND COALESCE(L.REPETIR_MESES, 0) = 0 AND L.PROCOD <> 10
                 ORDER BY R.ORDEM, L.PROCOD, L.ID_EVENTOS_LANCADOS
                  INTO VCOD
            DO
            BEGIN
                VL = 0; VLV = 0; VLR = 0;
                SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
                  FROM FO_SP_EVENTOS_LANCADOS(131, :VCOD, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
                  INTO VL, VLV, VLR;
                IF (VLV > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(131, :VID, :VCOD, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 0, '', 1, :VEMPRESA, :VFILIAL);
            END

        -- 3. the first instalment: half of the proportional 13th
        VL = 0; VLV = 0; VLR = 0;
        IF (VTEM_LANC = 1) THEN
            SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
              FROM FO_SP_EVENTOS_LANCADOS(131, 10, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
              INTO VL, VLV, VLR;
        IF (COALESCE(VL, 0) = 1) THEN
            VVALOR = VLV;
        ELSE
            VVALOR = CAST(P_MES AS NUMERIC(18,4)) * VAVOS / 12;
        VESCRITO = 0;
        IF (VVALOR > 0) THEN
        BEGIN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(131, :VID, 10, :IN_MES, :IN_ANO, :VREF, :VVALOR / 2,
                :P_DIA, :P_HOR, 0, '', :VL, :VEMPRESA, :VFILIAL);
            VESCRITO = 1;
        END

        -- 4. half of the average of variable earnings
        IF (VESCRITO = 1) THEN
        BEGIN
            VL = 0; VLV = 0; VLR = 0;
            IF (VTEM_LANC = 1) THEN
                SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
                  FROM FO_SP_EVENTOS_LANCADOS(131, 41, :VID, :IN_MES, :IN_ANO, :P_DIA, :P_HOR)
                  INTO VL, VLV, VLR;
            IF (COALESCE(VL, 0) = 1) THEN
            BEGIN
                IF (VLV > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(131, :VID, 41, :IN_MES, :IN_ANO, :VLR, :VLV,
                        :P_DIA, :P_HOR, 0, '', 1, :VEMPRESA, :VFILIAL);
            END
            ELSE IF (VAVOS > 0) THEN
            BEGIN
                VMEDIA = 0; VREP = 0;
                SELECT OUT_MED, OUT_REP FROM FO_SP_MEDIA(:VID, 41, :VPRIMEIRO, :VFIM_CONTADO, :P_HOR, 'D')
                  INTO VMEDIA, VREP;
                VMEDIA = COALESCE(VMEDIA, 0) + COALESCE(VREP, 0);
                VVALOR = VMEDIA * VAVOS / 12;
                IF (VVALOR > 0) THEN
                    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(131, :VID, 41, :IN_MES, :IN_ANO, :VREF, :VVALOR / 2,
                        :P_DIA, :P_HOR, 0,
                        'Cálculo: (' || CAST(:VMEDIA AS NUMERIC(15,2)) || '/12 x ' || :VAVOS || ') / 2', 0,
                            :VEMPRESA, :VFILIAL);
            END
        END

        -- 5. the net pay: rounding or loan, and its payment date
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(131, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EMPRES_ARRED(131, :VID, :IN_MES, :IN_ANO,
            IIF(:VFUNPAG = '1', :VARRED_MENSAL, :VARRED_HORA), :VCOND, :VPRIMEIRO, :P_DIA, :P_HOR);
        EXECUTE PROCEDURE FO_SP_GRAVA_LIQUIDO_ADIADO(131, :VID, :IN_MES, :IN_ANO, 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(131, :VID, 905, :IN_MES, :IN_ANO, :VPRIMEIRO);
    END
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_CALC_DEPARTAMENTO', NULL);
END^

SET TERM ; ^
