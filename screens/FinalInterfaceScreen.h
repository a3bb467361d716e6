#pragma once
// What the gallery asks of the end screen once the first level's piece was kept or sold: to show
// its final interface. The end screen plays this role beside LevelEndScreen; the gallery finds it
// through the level manager.
class FinalInterfaceScreen {
public:
    virtual ~FinalInterfaceScreen() = default;
    virtual void ShowFinalUI() = 0;
};
