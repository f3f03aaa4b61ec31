// Sprites tinted by a vertical gradient (backgrounds): the sprite vertex stage as it is.
#include "Sprite.vert"
