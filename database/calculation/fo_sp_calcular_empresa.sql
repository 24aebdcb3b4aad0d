-- Fills a selection batch with every employee of the establishments the
-- user ticked, establishment by establishment (the calculations filter by
-- condition themselves). An employee already in the batch is not added
-- again.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULAR_EMPRESA (
    IN_FO_CALCULAR INTEGER,
    IN_USUARIO SMALLINT)
AS
DECLARE VARIABLE VFUNCIONARIO INTEGER;
BEGIN
    FOR SELECT F.ID_FUNCIONARIO
          FROM FILIAIS_SEL S
          JOIN FO_FUNCIONARIOS F ON F.ID_FILIAL = S.ID_FILIAL
         WHERE S.ID_USUARIO = :IN_USUARIO
         ORDER BY S.ID_FILIAL, F.ID_FUNCIONARIO
          INTO VFUNCIONARIO
    DO
        IF (NOT EXISTS(SELECT 1 FROM FO_CALCULAR
                        WHERE ID_FO_CALCULAR = :IN_FO_CALCULAR AND ID_FUNCIONARIO = :VFUNCIONARIO)) THEN
            INSERT INTO FO_CALCULAR (ID_FO_CALCULAR, ID_FUNCIONARIO) VALUES (:IN_FO_CALCULAR, :VFUNCIONARIO);
END^

SET TERM ; ^
